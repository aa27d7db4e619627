// The driver of a fuzz target in the test build, where libFuzzer is not at
// hand (scripts/fuzz.sh builds the targets with clang and libFuzzer for long,
// coverage-guided runs). It replays every seed, then for the given time feeds
// the target mutations of them: bytes flipped, replaced, inserted, dropped,
// repeated and spliced from another seed, and interesting numbers written in.
// A fault ends the run through the sanitizers; the input that caused it is
// written to <artifact prefix>crash-<n> first, and passing that file alone
// replays it.
//
//   fuzz_<name> [-max_total_time=<s>] [-max_len=<bytes>] [-seed=<n>] [-runs=<n>]
//               [-timeout=<s>] [-artifact_prefix=<path>] <file or folder>...
//
// Other options of libFuzzer are accepted and ignored. Folders are read
// after the target's initialization, so a target that writes seeds into the
// folder named by QEL_FUZZ_SEEDS (fuzzsupport.h) has them replayed: without
// that variable the driver names a folder of its own below TMPDIR and reads it.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
// The sanitizers' runtime calls this back before it ends the program on a fault.
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

namespace {

using Input = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// The input being run, for the report of a fault.
Input current;
std::string artifactPrefix = "./";

void writeCurrent(char const* kind)
{
    std::string const path = artifactPrefix + kind + "-" + std::to_string(::getpid());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<char const*>(current.data()), std::streamsize(current.size()));
    std::fprintf(stderr, "fuzz driver: the input is in %s (%zu bytes)\n", path.c_str(), current.size());
}

void onDeath()
{
    writeCurrent("crash");
}

void onTimeout(int)
{
    writeCurrent("timeout");
    std::abort();
}

bool readFile(fs::path const& path, Input& into)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    into.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void collect(fs::path const& path, std::vector<Input>& inputs, std::size_t maxLength)
{
    std::error_code error;
    std::vector<fs::path> files;
    if (fs::is_directory(path, error)) {
        for (auto const& entry : fs::recursive_directory_iterator(path, error)) {
            if (entry.is_regular_file(error))
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
    } else if (fs::is_regular_file(path, error)) {
        files.push_back(path);
    }
    for (auto const& file : files) {
        Input input;
        if (readFile(file, input)) {
            if (input.size() > maxLength)
                input.resize(maxLength);
            inputs.push_back(std::move(input));
        }
    }
}

class Mutator
{
public:
    Mutator(std::uint64_t seed, std::size_t maxLength)
        : m_random(seed)
        , m_maxLength(maxLength)
    {
    }

    Input mutate(std::vector<Input> const& pool)
    {
        Input input = pool.empty() ? Input() : pool[below(pool.size())];
        int const steps = 1 + int(below(4));
        for (int step = 0; step < steps; ++step)
            mutateOnce(input, pool);
        if (input.size() > m_maxLength)
            input.resize(m_maxLength);
        return input;
    }

private:
    std::size_t below(std::size_t n) { return n == 0 ? 0 : std::size_t(m_random() % n); }

    std::uint8_t byte()
    {
        static std::uint8_t const interesting[] = {0,   1,   0x7f, 0x80, 0xff, '0', '9',  '-', '.', ',',
                                                   '"', '{', '}',  '[',  ']',  ':', '\\', 'e', ' ', '\n'};
        return m_random() % 2 ? std::uint8_t(m_random()) : interesting[below(sizeof interesting)];
    }

    void mutateOnce(Input& input, std::vector<Input> const& pool)
    {
        switch (below(8)) {
        case 0: // flip a bit
            if (!input.empty())
                input[below(input.size())] ^= std::uint8_t(1u << below(8));
            break;
        case 1: // replace a byte
            if (!input.empty())
                input[below(input.size())] = byte();
            break;
        case 2: { // insert bytes
            std::size_t const count = 1 + below(8);
            input.insert(input.begin() + std::ptrdiff_t(below(input.size() + 1)), count, byte());
            break;
        }
        case 3: { // drop bytes
            if (input.empty())
                break;
            std::size_t const from = below(input.size());
            std::size_t const count = 1 + below(std::min<std::size_t>(input.size() - from, 64));
            input.erase(input.begin() + std::ptrdiff_t(from), input.begin() + std::ptrdiff_t(from + count));
            break;
        }
        case 4: { // repeat a piece
            if (input.empty())
                break;
            std::size_t const from = below(input.size());
            std::size_t const count = 1 + below(std::min<std::size_t>(input.size() - from, 256));
            Input const piece(input.begin() + std::ptrdiff_t(from),
                              input.begin() + std::ptrdiff_t(from + count));
            std::size_t const times = 1 + below(16);
            for (std::size_t i = 0; i < times; ++i)
                input.insert(input.begin() + std::ptrdiff_t(from), piece.begin(), piece.end());
            break;
        }
        case 5: { // splice in a piece of another input
            if (pool.empty())
                break;
            Input const& other = pool[below(pool.size())];
            if (other.empty())
                break;
            std::size_t const from = below(other.size());
            std::size_t const count = 1 + below(other.size() - from);
            input.insert(input.begin() + std::ptrdiff_t(below(input.size() + 1)),
                         other.begin() + std::ptrdiff_t(from), other.begin() + std::ptrdiff_t(from + count));
            break;
        }
        case 6: { // an interesting number in little endian
            static std::uint32_t const numbers[] = {
                0, 1, 0x7f, 0x80, 0xff, 0x100, 0x7fff, 0x8000, 0xffff, 0x7fffffff, 0x80000000, 0xffffffff};
            if (input.size() < 4)
                break;
            std::uint32_t const value = numbers[below(sizeof numbers / sizeof *numbers)];
            std::size_t const at = below(input.size() - 3);
            for (int i = 0; i < 4; ++i)
                input[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
            break;
        }
        default: { // a decimal number in text
            std::string const text = std::to_string(std::int64_t(m_random()) >> below(63));
            input.insert(input.begin() + std::ptrdiff_t(below(input.size() + 1)), text.begin(), text.end());
            break;
        }
        }
    }

    std::mt19937_64 m_random;
    std::size_t m_maxLength;
};

bool option(char const* argument, char const* name, long long& value)
{
    std::size_t const length = std::strlen(name);
    if (std::strncmp(argument, name, length) != 0 || argument[length] != '=')
        return false;
    value = std::atoll(argument + length + 1);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    long long seconds = 0, maxLength = 4096, seed = 0, runs = -1, timeout = 30;
    std::vector<fs::path> paths;
    for (int i = 1; i < argc; ++i) {
        char const* argument = argv[i];
        if (argument[0] != '-') {
            paths.emplace_back(argument);
            continue;
        }
        if (std::strncmp(argument, "-artifact_prefix=", 17) == 0) {
            artifactPrefix = argument + 17;
            continue;
        }
        option(argument, "-max_total_time", seconds) || option(argument, "-max_len", maxLength) ||
            option(argument, "-seed", seed) || option(argument, "-runs", runs) ||
            option(argument, "-timeout", timeout);
    }
    if (seed == 0)
        seed = std::random_device()();

    std::string ownSeeds;
    if (!std::getenv("QEL_FUZZ_SEEDS")) {
        char const* tmp = std::getenv("TMPDIR");
        ownSeeds = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-seeds-" + std::to_string(::getpid());
        ::setenv("QEL_FUZZ_SEEDS", ownSeeds.c_str(), 1);
        paths.emplace_back(ownSeeds);
    }

    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(onDeath);
    std::signal(SIGALRM, onTimeout);
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);

    std::vector<Input> pool;
    for (auto const& path : paths)
        collect(path, pool, std::size_t(maxLength));
    auto run = [timeout](Input const& input) {
        current = input;
        ::alarm(unsigned(timeout));
        LLVMFuzzerTestOneInput(current.data(), current.size());
        ::alarm(0);
    };
    // A lone file named: replay it and nothing else.
    if (paths.size() == 1 + (ownSeeds.empty() ? 0 : 1) && fs::is_regular_file(paths.front()) &&
        seconds == 0) {
        Input input;
        if (!readFile(paths.front(), input)) {
            std::fprintf(stderr, "fuzz driver: %s cannot be read\n", paths.front().c_str());
            return 2;
        }
        run(input);
        std::fprintf(stderr, "fuzz driver: %s ran without a fault\n", paths.front().c_str());
        return 0;
    }
    for (auto const& input : pool)
        run(input);
    std::fprintf(stderr, "fuzz driver: %zu seeds replayed\n", pool.size());

    Mutator mutator{std::uint64_t(seed), std::size_t(maxLength)};
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    long long mutations = 0;
    while ((runs < 0 || mutations < runs) && (runs >= 0 || std::chrono::steady_clock::now() < end)) {
        run(mutator.mutate(pool));
        ++mutations;
    }
    std::fprintf(stderr, "fuzz driver: %lld mutations of seed %lld ran without a fault\n", mutations, seed);
    if (!ownSeeds.empty()) {
        std::error_code error;
        fs::remove_all(ownSeeds, error);
    }
    return 0;
}
