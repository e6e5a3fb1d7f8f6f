/* A plug-in host written in C, as outside hosts are: it loads the library by its path, calls
   QUOLM_Link_HVA on its second argument and prints the value it returned. A C++ exception
   leaving the library would abort it instead. */

#include <dlfcn.h>
#include <stdio.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: host LIBRARY FILE.hva\n");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        return 3;
    }
    int (*link)(const char*) = (int (*)(const char*))dlsym(library, "QUOLM_Link_HVA");
    if (!link) {
        return 4;
    }
    const int result = link(argv[2]);
    printf("result=%d\n", result);
    dlclose(library);
    return 0;
}
