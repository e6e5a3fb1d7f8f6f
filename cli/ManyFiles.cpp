#include "cli/ManyFiles.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "cli/JobPool.h"
#include "cli/MemoryBudget.h"
#include "cli/MemoryLimit.h"
#include "cli/TerminalPath.h"
#include "model/ModelMemory.h"
#include "platform/ChildProcess.h"
#include "platform/FileNames.h"
#include "platform/FileStamp.h"
#include "platform/PathText.h"

namespace quolm::cli {

namespace {

namespace fs = std::filesystem;

// The options that belong to the batch, not to each file's run (convert's --to too).
std::map<std::string, int> BatchOptions(const TManyFilesCommand& c) {
    // The numbers say how many words follow each option. PassedOn uses them to skip the option
    // with its values, and RunIfManyFiles merges them into the counts the words are parsed with.
    std::map<std::string, int> options = {{"--out-dir", 1}, {"--jobs", 1}};
    if (c.TakesTo) {
        options["--to"] = 1;
    }
    return options;
}

// Filled in two stages: MakeJobs sets the paths and arguments, and the run step of RunIfManyFiles
// sets Run later.
struct TFileJob {
    std::string In, Out; // Out is empty for --in-place
    std::vector<std::string> Arguments;
    TChildRun Run;
};

bool IsOption(const std::string& word) {
    return word.size() >= 2 && word.compare(0, 2, "--") == 0;
}

// The command's own options as they were given (the words are known to parse).
std::vector<std::string> PassedOn(const TManyFilesCommand& c, const TWords& words) {
    const std::map<std::string, int> batchOptions = BatchOptions(c);
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // Option values are stepped over further down, so a word without dashes here is an input,
        // which MakeJobs places itself. It adds --in-place itself too, so passing it on would give
        // it twice.
        if (!IsOption(w) || w == "--in-place") {
            continue;
        }
        if (const auto batch = batchOptions.find(w); batch != batchOptions.end()) {
            // Moves onto the option's last value, and the loop's own step goes past it: in "--jobs
            // 4 a.vxl", i goes from --jobs to 4 and then to a.vxl.
            i += std::size_t(batch->second);
            continue;
        }
        kept.push_back(w);
        if (const auto valued = c.Valued.find(w); valued != c.Valued.end()) {
            for (int k = 0; k < valued->second; ++k) {
                // The index is not compared with the end here, so the words must have been parsed
                // with the same counts first, as RunIfManyFiles does before it calls MakeJobs.
                kept.push_back(words[++i]);
            }
        }
    }
    return kept;
}

std::string Canonical(const std::string& path) {
    std::error_code error;
    const fs::path p = fs::weakly_canonical(PathOf(path), error);
    return error ? path : PathText(p);
}

// What tells a file from another: its identity, whatever the name or link it is reached by;
// the canonical path for what is not there (its run says why).
std::string FileKey(const std::string& path) {
    if (const std::optional<TFileStamp> stamp = StampOf(path)) {
        return std::to_string(stamp->Device) + ":" + std::to_string(stamp->Inode);
    }
    return "path:" + Canonical(path);
}

// A wrong call when one file is an input twice: by the same name, by another path to it, or by
// another of its hard links. Run twice it would be changed twice, or once, by the jobs' luck.
void RefuseAFileTwice(const std::vector<std::string>& inputs) {
    std::map<std::string, std::string> seen; // key -> the first name given for it
    for (const std::string& in : inputs) {
        const auto [at, fresh] = seen.emplace(FileKey(in), in);
        if (!fresh) {
            throw TUsageError(at->second == in ? "'" + TerminalPath(in) + "' is given twice"
                                               : "'" + TerminalPath(at->second) + "' and '" +
                                                     TerminalPath(in) + "' are one file");
        }
    }
}

// One job per input, in the order of the names; two inputs written to one file are a wrong
// call, as running both would leave only one of them.
std::vector<TFileJob> MakeJobs(const TManyFilesCommand& c, const TWords& words, const TArgs& args,
                               const std::string& extension) {
    std::vector<std::string> inputs = args.Positional;
    std::sort(inputs.begin(), inputs.end());
    RefuseAFileTwice(inputs);
    const bool inPlace = args.Has("--in-place");
    const std::string outDir = args.Value("--out-dir", "");
    const std::vector<std::string> options = PassedOn(c, words);
    std::map<std::string, std::string> written; // canonical output -> input
    std::vector<TFileJob> jobs;
    for (const std::string& in : inputs) {
        TFileJob job;
        job.In = in;
        job.Arguments = {c.Name, in};
        if (inPlace) {
            job.Arguments.push_back("--in-place");
        } else {
            fs::path name = PathOf(in).filename();
            if (!extension.empty()) {
                name.replace_extension(extension);
            }
            job.Out = JoinPath(outDir, PathText(name));
            job.Arguments.push_back(job.Out);
        }
        job.Arguments.insert(job.Arguments.end(), options.begin(), options.end());
        if (MemoryLimitGiven()) {
            // Taken from the words before the command saw them: each run gets it again.
            job.Arguments.insert(job.Arguments.end(),
                                 {"--max-memory", std::to_string(MemoryLimit())});
        }
        const auto [at, fresh] = written.emplace(Canonical(inPlace ? in : job.Out), in);
        if (!fresh) {
            throw TUsageError("'" + at->second + "' and '" + in + "' would both be written to '" +
                              (inPlace ? in : job.Out) + "'");
        }
        jobs.push_back(std::move(job));
    }
    return jobs;
}

bool Succeeded(const TChildRun& run) {
    return run.Started && run.ExitStatus == 0;
}

// Meant for runs that did not succeed. The launcher's own text comes first, then a signal, and the
// exit status only when neither is there.
std::string FailureText(const TChildRun& run) {
    if (!run.Started || !run.Failure.empty()) {
        return run.Failure;
    }
    if (run.Signal != 0) {
        return "ended by signal " + std::to_string(run.Signal);
    }
    return "exit status " + std::to_string(run.ExitStatus);
}

void PrintJob(const TFileJob& job) {
    const std::string in = TerminalPath(job.In);
    std::printf("%s -> %s\n", in.c_str(),
                job.Out.empty() ? "(in place)" : TerminalPath(job.Out).c_str());
    std::fwrite(job.Run.Out.data(), 1, job.Run.Out.size(), stdout);
    // Flushed before anything goes to standard error, so that when both streams end in one place
    // the child's output stays ahead of its errors and the failure line.
    std::fflush(stdout);
    std::fwrite(job.Run.Err.data(), 1, job.Run.Err.size(), stderr);
    if (!Succeeded(job.Run)) {
        std::fprintf(stderr, "quolm-cli %s: '%s' failed (%s); the other files go on\n",
                     job.Arguments.front().c_str(), in.c_str(), FailureText(job.Run).c_str());
    }
    std::fflush(stderr);
}

} // namespace

std::optional<int> RunIfManyFiles(const TManyFilesCommand& c, const TWords& words) {
    std::map<std::string, int> valued = c.Valued;
    const std::map<std::string, int> batchOptions = BatchOptions(c);
    valued.insert(batchOptions.begin(), batchOptions.end());
    const TArgs args(words, c.Flags, valued);
    const bool inPlace = args.Has("--in-place");
    const bool outDir = args.Has("--out-dir");
    // Several inputs with --in-place alone stay the one-file form's wrong call.
    if (!outDir && !args.Has("--jobs") && !(c.TakesTo && args.Has("--to"))) {
        return std::nullopt;
    }
    const bool canInPlace = c.Flags.count("--in-place") != 0;
    if (outDir == inPlace) {
        throw TUsageError(inPlace      ? "give --out-dir DIR or --in-place, not both"
                          : canInPlace ? "several inputs need --out-dir DIR or --in-place"
                                       : "several inputs need --out-dir DIR");
    }
    if (args.Positional.empty()) {
        throw TUsageError("missing FILE");
    }
    std::string extension;
    if (c.TakesTo) {
        const std::string to = args.Value("--to", "");
        if (to != "vxl" && to != "vox") {
            throw TUsageError(args.Has("--to") ? "--to must be vxl or vox, not '" + to + "'"
                                               : "several inputs need --to vxl or --to vox");
        }
        extension = "." + to;
    }
    const unsigned jobs = args.Has("--jobs")
                              ? unsigned(ParseInt(args.Value("--jobs", ""), 1, 1024, "--jobs"))
                              : DefaultJobs();
    if (c.CheckOptions) {
        c.CheckOptions(args);
    }
    std::vector<TFileJob> files = MakeJobs(c, words, args, extension);
    if (outDir) {
        std::error_code error;
        fs::create_directories(PathOf(args.Value("--out-dir", "")), error);
        if (error) {
            std::fprintf(stderr, "quolm-cli %s: cannot make the folder '%s': %s\n", c.Name,
                         TerminalPath(args.Value("--out-dir", "")).c_str(),
                         error.message().c_str());
            return ExitFailed;
        }
    }
    std::size_t failed = 0;
    TMemoryBudget memory; // each run reads one model; .vox inputs ask for nothing here
    RunInOrder(
        files.size(), jobs,
        [&](std::size_t i) {
            const TMemoryBudget::TShare share(memory, VxlFileGridBytes(files[i].In));
            files[i].Run = RunSelf(files[i].Arguments);
        },
        [&](std::size_t i) {
            PrintJob(files[i]);
            failed += Succeeded(files[i].Run) ? 0 : 1;
            files[i].Run = TChildRun{};
        });
    std::printf("%s: %zu %s, %zu done, %zu failed\n", c.Name, files.size(),
                files.size() == 1 ? "file" : "files", files.size() - failed, failed);
    return failed == 0 ? ExitOk : ExitFailed;
}

} // namespace quolm::cli
