#include <gtest/gtest.h>

#include <cctype>

#include "corpus_file.h"
#include "fuzz_targets.h"

namespace arenatown::fuzz {
namespace {

class KeptInput : public ::testing::TestWithParam<CorpusFile> {};

// Each seed, and each input that ever found a fault, runs through its target
// with every check the fuzzer makes.
TEST_P(KeptInput, RunsWithoutABreach) {
    const CorpusFile& file = GetParam();
    const FuzzTarget* target = FindFuzzTarget(file.target);
    ASSERT_NE(target, nullptr);
    const auto breach = target->run(ReadBytes(file.path));
    EXPECT_FALSE(breach.has_value()) << file.path << ": " << breach.value_or("");
}

std::string TestName(const ::testing::TestParamInfo<CorpusFile>& info) {
    std::string name =
        info.param.target + "_" + info.param.folder + "_" + info.param.path.filename().string();
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, KeptInput, ::testing::ValuesIn(KeptInputs(ARENATOWN_FUZZ_DIR)), TestName);

}  // namespace
}  // namespace arenatown::fuzz
