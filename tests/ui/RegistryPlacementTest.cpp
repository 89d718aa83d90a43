// Window placements in the Registry, under the test program's own key
// (Software\Tovana\test_ui), a window's key for each test, which it removes again.
#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <optional>

#include "platform/ProgramName.h"
#include "platform/windows/RegistryPlacementStore.h"
#include "platform/windows/WideText.h"
#include "ui/Controls.h"
#include "ui/Placement.h"

namespace quarv {
namespace {

// The same screen as in the memory store tests, so the centred position is again 362, 284.
constexpr tScreenSize kScreen{1024, 768};

class RegistryPlacementTest : public testing::Test {
 protected:
  // Removing before as well as after means a key left by an aborted run cannot change the
  // first-start test; the delete results are ignored, so missing keys are no error.
  void SetUp() override { RemoveKeys(); }
  void TearDown() override { RemoveKeys(); }

  // The program's and the maker's keys go too when no other window has one.
  void RemoveKeys() const {
    const std::wstring program = L"Software\\Tovana\\" + WideText(ProgramName());
    // RegDeleteTreeW takes the window key with all its values; the two RegDeleteKeyW calls below
    // fail on keys that still have subkeys.
    RegDeleteTreeW(HKEY_CURRENT_USER, WindowKey().c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, program.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Tovana");
  }
  std::wstring WindowKey() const {
    return L"Software\\Tovana\\" + WideText(ProgramName()) + L"\\" + WideText(Window);
  }
  // Opens the window key read-only just to test that it exists, closing the handle at once.
  bool KeyExists() const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, WindowKey().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
      return false;
    RegCloseKey(key);
    return true;
  }
  // The value as the Registry holds it, if it is a double word.
  std::optional<int32_t> StoredDword(const wchar_t* name) const {
    // RRF_RT_REG_DWORD makes RegGetValueW refuse any other value type, so a text value gives
    // nullopt rather than a number.
    DWORD data = 0, size = sizeof data;
    if (RegGetValueW(HKEY_CURRENT_USER, WindowKey().c_str(), name, RRF_RT_REG_DWORD, nullptr, &data,
                     &size) != ERROR_SUCCESS)
      return std::nullopt;
    // The DWORD's bits are taken as signed, so a stored -50 reads back as -50.
    return static_cast<int32_t>(data);
  }
  void StoreText(const wchar_t* name, const wchar_t* text) const {
    // Writes a REG_SZ value directly, past the store, so the size in bytes must include the
    // terminating wide zero.
    RegSetKeyValueW(HKEY_CURRENT_USER, WindowKey().c_str(), name, REG_SZ, text,
                    static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
  }

  // Tests run at the same time, each in a window key of its own.
  const std::string Window = testing::UnitTest::GetInstance()->current_test_info()->name();
  tRegistryPlacementStore Store;
};

TEST_F(RegistryPlacementTest, FirstStartCreatesTheKeyAndCentresTheWindow) {
  tForm form{Window};
  form.Width = 300;
  form.Height = 200;
  // False because nothing was read, yet the key is created and the form is centred all the same.
  EXPECT_FALSE(RestoreFormPlacement(Store, form, kScreen));  // nothing stored yet
  EXPECT_TRUE(KeyExists());
  EXPECT_EQ(form.Left, (1024 - 300) / 2);
  EXPECT_EQ(form.Top, (768 - 200) / 2);
}

TEST_F(RegistryPlacementTest, PlacementsAreDoubleWordsThatReadBack) {
  tForm form{Window};
  form.Left = -50;
  form.Top = 60;
  form.Width = 300;
  form.Height = 200;
  ASSERT_TRUE(SaveFormPlacement(Store, form));
  // Every value, the negative Left too, must be a DWORD in the Registry.
  const std::pair<const wchar_t*, int32_t> stored[] = {
      {L"WindowState", 0}, {L"Left", -50}, {L"Top", 60}, {L"Width", 300}, {L"Height", 200}};
  for (const auto& [name, value] : stored) EXPECT_EQ(StoredDword(name), value) << Utf8Text(name);
  // A second store object reads the key, so the values are shown to live in the Registry rather
  // than in the first object.
  tRegistryPlacementStore another;
  tForm again{Window};
  EXPECT_TRUE(RestoreFormPlacement(another, again, kScreen));
  EXPECT_EQ(again.Left, -50);
  EXPECT_EQ(again.Top, 60);
  EXPECT_EQ(again.Width, 300);
  EXPECT_EQ(again.Height, 200);
}

TEST_F(RegistryPlacementTest, ValuesOfTheOtherTypeOrMissingAreNotRead) {
  // Opens this window's key on Store; the Write and Read calls below act on that key until
  // CloseKey.
  ASSERT_TRUE(OpenProgramKey(Store, Window));
  StoreText(L"Left", L"40");
  EXPECT_TRUE(Store.WriteInteger("Top", INT32_MIN));
  EXPECT_TRUE(Store.WriteText("Pfad", "C:\\Daten\\\xC3\xA4 \xE2\x82\xAC"));
  EXPECT_TRUE(Store.WriteText("Leer", ""));
  int32_t number = 7;
  std::string text = "unchanged";
  // Each read of the wrong type or of a missing value fails and leaves its output variable as it
  // was.
  EXPECT_FALSE(Store.ReadInteger("Left", number));  // a text
  EXPECT_FALSE(Store.ReadInteger("Width", number));
  EXPECT_EQ(number, 7);
  EXPECT_FALSE(Store.ReadText("Top", text));  // a number
  EXPECT_FALSE(Store.ReadText("Missing", text));
  EXPECT_EQ(text, "unchanged");
  EXPECT_TRUE(Store.CloseKey());
  // Reopening after CloseKey shows that the written values were kept, including INT32_MIN and the
  // empty text.
  ASSERT_TRUE(OpenProgramKey(Store, Window));
  EXPECT_TRUE(Store.ReadInteger("Top", number));
  EXPECT_EQ(number, INT32_MIN);
  EXPECT_TRUE(Store.ReadText("Pfad", text));
  // The text with non-ASCII bytes reads back byte for byte.
  EXPECT_EQ(text, "C:\\Daten\\\xC3\xA4 \xE2\x82\xAC");
  EXPECT_TRUE(Store.ReadText("Leer", text));
  EXPECT_EQ(text, "");
  EXPECT_TRUE(Store.CloseKey());
}

}  // namespace
}  // namespace quarv
