/*
 * Checks that ProgramName gives the test executable's name without folder.
 */
#include <gtest/gtest.h>

#include "platform/ProgramName.h"

namespace quarv {
namespace {

TEST(ProgramName, IsTheExecutableWithoutFolder) { EXPECT_EQ(ProgramName(), "test_platform"); }

}  // namespace
}  // namespace quarv
