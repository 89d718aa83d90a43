/*
 * Checks that a new delete-mode form has its caption and no option bits, and that clicking boxes
 * adds the bits shown, one or two bits per box.
 */
#include <gtest/gtest.h>

#include "deleteoptions/DelModeForm.h"

namespace quarv::test {
namespace {

TEST(DelModeForm, StartsUncheckedAndMapsItsBoxesToTheOptionBits) {
  TDelModeForm form;
  EXPECT_EQ(form.Caption, "delete all ...");
  EXPECT_EQ(form.DeleteOptionsFromDialog(), 0);
  form.cbFiles.Click();
  form.cbRecursive.Click();
  EXPECT_EQ(form.DeleteOptionsFromDialog(), 0x2 | 0x40);
  form.cbFolders.Click();
  form.cbReadOnly.Click();
  EXPECT_EQ(form.DeleteOptionsFromDialog(), 0x2 | 0x4 | 0x10 | 0x40);
}

}  // namespace
}  // namespace quarv::test
