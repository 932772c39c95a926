// Calls of the entry from several threads at once: every thread must get
// exactly what a single-threaded run gets, and the text a call returns must
// stay intact while other threads compile.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "library.h"
#include "support/EntryCall.h"

using testsupport::SLibrary;

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 3;

struct SCase {
    std::string name;
    std::string source;
};

struct SOutcome {
    std::string text;
    std::string log;
    bool succeeded = false;

    bool operator==(const SOutcome& other) const {
        return text == other.text && log == other.log && succeeded == other.succeeded;
    }
};

// The samples, plus a shader compile error and a generation error, so that failure paths run concurrently
// too.
std::vector<SCase> Cases() {
    std::vector<SCase> cases;
    for (const std::string& sample : testsupport::SampleNames()) {
        cases.push_back({sample, testsupport::ReadFile(testsupport::SamplePath(sample))});
    }
    cases.push_back({"compile_error", "#version 1\nnuvl \"S\"\n{\n$\n}\n"});
    cases.push_back(
        {"generate_error",
         "#version 1\nnuvl \"S\"\n{\n\tpass Geometry_Opaque\n\t{\n\t\tuniform vertex { vec3 t; }\n"
         "\t}\n}\n"});
    return cases;
}

// One call; `held` receives the returned pointer, which must stay valid until this thread's next call.
SOutcome Compile(const SCase& c, const std::vector<SLibrary>& libraries, const char*& held) {
    std::vector<const char*> sources;
    std::vector<const char*> names;
    for (const SLibrary& library : libraries) {
        sources.push_back(library.text.c_str());
        names.push_back(library.name.c_str());
    }
    std::vector<char> log(1 << 16, '\0');
    int logLength = 0;
    int logWritten = 0;
    SOutcome outcome;
    held = CompileNUVL2Lab(c.source.c_str(), c.name.c_str(), sources.data(), names.data(),
                           static_cast<int>(libraries.size()), log.data(), static_cast<int>(log.size()),
                           &logLength, &logWritten, &outcome.succeeded);
    outcome.text = held;
    outcome.log = log.data();
    return outcome;
}

TEST(Concurrency, EightThreadsGetWhatOneThreadGets) {
    const std::vector<SCase> cases = Cases();
    const std::vector<SLibrary> libraries = testsupport::SampleLibraries();

    std::vector<SOutcome> expected;
    for (const SCase& c : cases) {
        const char* held = nullptr;
        expected.push_back(Compile(c, libraries, held));
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The samples succeed; the two error cases are there to fail.
        EXPECT_EQ(expected[i].succeeded, i + 2 < cases.size()) << cases[i].name << ": " << expected[i].log;
    }

    std::atomic<int> waiting{kThreads};
    std::vector<std::vector<std::string>> mismatches(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            waiting.fetch_sub(1);
            while (waiting.load() > 0) {
                std::this_thread::yield();
            }
            for (int round = 0; round < kRounds; ++round) {
                for (std::size_t k = 0; k < cases.size(); ++k) {
                    // Each thread walks the cases from a different start.
                    const std::size_t i = (k + static_cast<std::size_t>(t)) % cases.size();
                    const char* held = nullptr;
                    const SOutcome outcome = Compile(cases[i], libraries, held);
                    if (!(outcome == expected[i])) {
                        mismatches[t].push_back(cases[i].name + " differs");
                    }
                    std::this_thread::yield();
                    if (expected[i].text != held) {
                        mismatches[t].push_back(cases[i].name +
                                                ": returned text changed before the next call");
                    }
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_TRUE(mismatches[t].empty()) << "thread " << t << ": " << mismatches[t].front();
    }
}

}  // namespace
