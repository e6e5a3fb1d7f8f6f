#pragma once
// What one step of a stroke writes into its section: a reference to the caller's function,
// passed down without being copied or allocated (a stroke takes one step for every cell the
// mouse crosses). It must not outlive the call it is given to.

#include <memory>
#include <type_traits>

namespace quolm {

class TVoxelSection;

class TCellWriter {
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TCellWriter> &&
             std::is_invocable_v<F&, TVoxelSection&>) TCellWriter(F&& write)
    noexcept // NOLINT: a callable converts, as for std::function
        : Callable(const_cast<void*>(static_cast<const void*>(std::addressof(write)))),
          Call([](void* callable, TVoxelSection& section) {
              (*static_cast<std::remove_reference_t<F>*>(callable))(section);
          }) {}

    void operator()(TVoxelSection& section) const { Call(Callable, section); }

private:
    void* Callable;
    void (*Call)(void*, TVoxelSection&);
};

} // namespace quolm
