// SPDX-License-Identifier: GPL-3.0-or-later
// Tools → "Установить интеграцию аттачей" through the real window: offered for the patch
// build only, asks, writes the 139 bytes, reports, and counts as an edit.
#include "attach_fixture.h"

namespace tarvex {
namespace {

using PatchCommandTest = AttachWindowTest;

const QStringList kChoices = {QStringLiteral("Нет"), QStringLiteral("Да")};
const QStringList kChoicesIntegrated = {QStringLiteral("Нет"), QStringLiteral("Да"),
                                        QStringLiteral("Интегрирован")};
const char* const kIntegrable[] = {"Silencer", "LazerScope", "SniperScope", "Bipod", "Talon"};

const QString kQuestion =
    QStringLiteral("Вы дествительно хотите установить поддержку интегрированных аттачей?");

void ExpectMessage(const ShownMessage& m, const QString& caption, const QString& text,
                   MessageButtons buttons, MessageIcon icon) {
  EXPECT_EQ(m.caption, caption);
  EXPECT_EQ(m.text, text);
  EXPECT_EQ(m.buttons, buttons);
  EXPECT_EQ(m.icon, icon);
}

TEST_F(PatchCommandTest, AnsweringYesInstallsThePatchAndCountsAsAnEdit) {
  const SyntheticGame game = StartWithGame({.build = kBukaBuild});
  EXPECT_TRUE(PatchMenuItem()->isEnabled());
  EXPECT_FALSE(form_->PatchInstalled());
  ClickAnnotRow(12);  // a weapon, its page showing its choices
  const Bytes before = Doc().ExeImage;
  platform_.messages.clear();
  platform_.QueueAnswer(MessageAnswer::kYes);
  PatchMenuItem()->trigger();

  ASSERT_EQ(platform_.messages.size(), 2u);
  ExpectMessage(platform_.messages[0], QStringLiteral("Подтверждение"), kQuestion,
                MessageButtons::kYesNo, MessageIcon::kQuestion);
  ExpectMessage(platform_.messages[1], QString(), QStringLiteral("Патч успешно установлен"),
                MessageButtons::kOk, MessageIcon::kInformation);
  // All 139 bytes, and no other.
  const Bytes& exe = Doc().ExeImage;
  std::vector<bool> patched(exe.size(), false);
  std::size_t total = 0;
  for (const PatchRun& run : IntegrationPatch) {
    for (std::size_t i = 0; i < run.bytes.size(); ++i) {
      EXPECT_EQ(exe[run.offset + i], run.bytes[i]) << run.offset;
      patched[run.offset + i] = true;
    }
    total += run.bytes.size();
  }
  EXPECT_EQ(total, 139u);
  for (std::size_t i = 0; i < exe.size(); ++i) {
    if (!patched[i]) {
      ASSERT_EQ(exe[i], before[i]) << "stray write at " << i;
    }
  }
  EXPECT_TRUE(form_->PatchInstalled());
  // The five lists offer the third entry and show no choice until an item is shown again.
  for (const char* name : kIntegrable) {
    EXPECT_EQ(Entries(DeviceList(name)), kChoicesIntegrated) << name;
    EXPECT_EQ(DeviceList(name)->currentIndex(), -1) << name;
  }
  EXPECT_EQ(DeviceList("Duckbill")->count(), 2);
  // The patch is an edit: saved with the next save, asked about before it is lost.
  EXPECT_EQ(form_->UnsavedEdits(), 1);
  EXPECT_TRUE(Find("SaveBn")->isEnabled());
  ClickAnnotRow(13);
  ClickAnnotRow(12);
  EXPECT_GE(DeviceList("Silencer")->currentIndex(), 0);

  // Once installed, the command only says so.
  platform_.messages.clear();
  const Bytes patched_image = Doc().ExeImage;
  PatchMenuItem()->trigger();
  ASSERT_EQ(platform_.messages.size(), 1u);
  ExpectMessage(platform_.messages[0], QString(), QStringLiteral("Данный патч уже установлен"),
                MessageButtons::kOk, MessageIcon::kInformation);
  EXPECT_EQ(Doc().ExeImage, patched_image);
  EXPECT_EQ(form_->UnsavedEdits(), 1);

  // Opening another file asks first; saved and opened again, the file counts as patched.
  platform_.messages.clear();
  platform_.QueueAnswer(MessageAnswer::kYes);
  OpenWithCtrlO(game.exe_path);
  ASSERT_FALSE(platform_.messages.empty());
  EXPECT_EQ(platform_.messages[0].caption, QStringLiteral("Выход"));
  EXPECT_TRUE(IsPatchInstalled(FileBytes(game.exe_path), BuildTable[kBukaBuild]));
  EXPECT_TRUE(form_->PatchInstalled());
  EXPECT_EQ(Entries(DeviceList("Talon")), kChoicesIntegrated);
  EXPECT_EQ(form_->UnsavedEdits(), 0);
}

TEST_F(PatchCommandTest, AnsweringNoChangesNothing) {
  const SyntheticGame game = StartWithGame({.build = kBukaBuild});
  ClickAnnotRow(12);
  const Bytes before = Doc().ExeImage;
  const int silencer = DeviceList("Silencer")->currentIndex();
  platform_.messages.clear();
  platform_.QueueAnswer(MessageAnswer::kNo);
  PatchMenuItem()->trigger();
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(platform_.messages[0].text, kQuestion);
  EXPECT_EQ(Doc().ExeImage, before);
  EXPECT_EQ(Entries(DeviceList("Silencer")), kChoices);
  EXPECT_EQ(DeviceList("Silencer")->currentIndex(), silencer);
  EXPECT_EQ(form_->UnsavedEdits(), 0);
  EXPECT_FALSE(Find("SaveBn")->isEnabled());
  EXPECT_FALSE(form_->PatchInstalled());
  // Closing does not ask, and the file stays as it was.
  const Bytes file = FileBytes(game.exe_path);
  form_->close();
  form_.reset();
  EXPECT_EQ(FileBytes(game.exe_path), file);
}

// The 26 bytes of runs 11 to 21 alone make the build count as patched.
TEST_F(PatchCommandTest, TheDetectionRunsAloneCountAsInstalled) {
  const SyntheticGame game = MakeGame({.build = kBukaBuild});
  WriteDetectionRuns(game.exe_path);
  StartWindow();
  OpenWithCtrlO(game.exe_path);
  EXPECT_TRUE(form_->PatchInstalled());
  for (const char* name : kIntegrable) EXPECT_EQ(Entries(DeviceList(name)), kChoicesIntegrated);
  const Bytes before = Doc().ExeImage;
  platform_.messages.clear();
  PatchMenuItem()->trigger();
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(platform_.messages[0].text, QStringLiteral("Данный патч уже установлен"));
  EXPECT_EQ(Doc().ExeImage, before);  // runs 1 to 10 are not written either
  EXPECT_EQ(form_->UnsavedEdits(), 0);
}

// Any other build: the command is disabled and does nothing; the lists never grow.
TEST_F(PatchCommandTest, OtherBuildsDoNotOfferTheCommand) {
  StartWindow();
  EXPECT_FALSE(PatchMenuItem()->isEnabled());
  for (const int build : {2, 15, 19}) {
    SCOPED_TRACE(build);
    OpenWithCtrlO(MakeGame({.build = build}, std::to_string(build).c_str()).exe_path);
    EXPECT_FALSE(PatchMenuItem()->isEnabled());
    const Bytes before = Doc().ExeImage;
    platform_.messages.clear();
    PatchMenuItem()->trigger();
    EXPECT_TRUE(platform_.messages.empty());
    EXPECT_EQ(Doc().ExeImage, before);
    for (const char* name : kIntegrable) EXPECT_EQ(Entries(DeviceList(name)), kChoices);
  }
  // The patch build after another: offered; and another build after it: withdrawn.
  OpenWithCtrlO(MakeGame({.build = kBukaBuild}, "buka").exe_path);
  EXPECT_TRUE(PatchMenuItem()->isEnabled());
  OpenWithCtrlO(MakeGame({.build = 2}, "2b").exe_path);
  EXPECT_FALSE(PatchMenuItem()->isEnabled());
}

}  // namespace
}  // namespace tarvex
