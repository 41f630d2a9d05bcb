// SPDX-License-Identifier: GPL-3.0-or-later
// The weapon page "Аттачи?" through the real window: its eight device lists, the choices
// they make in AttachMatrix and IntegratedMask, and what a save makes of them in the file.
#include <QLabel>

#include "attach_fixture.h"
#include "layout_fit.h"

namespace tarvex {
namespace {

using DeviceFitPageTest = AttachWindowTest;

const QStringList kOwnEntries = {QStringLiteral("нет"), QStringLiteral("да")};
const QStringList kChoices = {QStringLiteral("Нет"), QStringLiteral("Да")};
const QStringList kChoicesIntegrated = {QStringLiteral("Нет"), QStringLiteral("Да"),
                                        QStringLiteral("Интегрирован")};

TEST_F(DeviceFitPageTest, EightListsWithTheirLabelsFitTheirPage) {
  SKIP_LAYOUT_WITHOUT_FONTS();
  const struct {
    const char* list;
    const char* label;
  } devices[] = {
      {"Silencer", "Глушак"},         {"LazerScope", "Лазерный ЦУ"},
      {"SniperScope", "Оптика"},      {"Bipod", "Сошка"},
      {"Talon", "Подствольник"},      {"Duckbill", "\"Утконос\""},
      {"RodNSpring", "Прут с пружиной"}, {"BarrelExtender", "Удлинитель ствола"},
  };
  // Patched, so that the widest entries are in the lists.
  const SyntheticGame game = MakeGame({.build = kBukaBuild});
  WriteDetectionRuns(game.exe_path);
  for (const int screen_width : {1280, 1000}) {
    SCOPED_TRACE(screen_width);
    platform_.screen = QRect(0, 0, screen_width, 768);
    StartWindow();
    auto* group = Find<QGroupBox>("AttachTab");
    EXPECT_EQ(group->title(),
              QStringLiteral("Возможность установки указанных устройств на выбранное оружие"));
    for (const auto& d : devices) {
      QComboBox* list = DeviceList(d.list);
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->parentWidget(), group);
      EXPECT_FALSE(list->isEditable());
      EXPECT_EQ(Entries(list), kOwnEntries) << d.list;
      auto* label = group->findChild<QLabel*>(QLatin1String(d.list) + QLatin1String("Caption"));
      ASSERT_NE(label, nullptr) << d.list;
      EXPECT_EQ(label->text(), QString::fromUtf8(d.label));
    }
    OpenWithCtrlO(game.exe_path);
    // Opened: the five integrable lists take the window's choices, the others keep theirs.
    for (const auto& d : devices) {
      const bool integrable = FitDevices[static_cast<std::size_t>(&d - devices)].integrated_bit != 0;
      EXPECT_EQ(Entries(DeviceList(d.list)), integrable ? kChoicesIntegrated : kOwnEntries)
          << d.list;
    }
    ClickAnnotRow(10);
    testing::ClickTabOf(Find<QTabWidget>("PageControl1"), group);
    EXPECT_TRUE(group->isVisible());
    EXPECT_TRUE(group->isEnabled());
    testing::ExpectControlsFit(group);
    form_->close();
    form_.reset();
  }
}

TEST_F(DeviceFitPageTest, AWeaponShowsWhichDevicesFitIt) {
  StartWithGame({.build = 3});
  const Bytes before = Doc().ExeImage;
  for (const int weapon : {1, 9, 24, 40, 55, 68}) {
    ClickAnnotRow(weapon + 1);
    EXPECT_TRUE(Find("AttachTab")->isEnabled());
    for (const FitDevice& d : FitDevices) {
      EXPECT_EQ(DeviceList(d.combo_name)->currentIndex(),
                DeviceFits(Doc().AttachMatrix, static_cast<std::uint16_t>(weapon), d.item) ? 1 : 0)
          << weapon << " " << d.combo_name;
    }
  }
  // Another class of item disables the page; its lists keep the last weapon's choices.
  const int shown = DeviceList("Bipod")->currentIndex();
  ClickAnnotRow(100);
  EXPECT_FALSE(Find("AttachTab")->isEnabled());
  EXPECT_EQ(DeviceList("Bipod")->currentIndex(), shown);
  EXPECT_EQ(Doc().ExeImage, before);
  EXPECT_EQ(form_->UnsavedEdits(), 0);
}

// A choice is pending in the matrix (shown again before any save) and reaches the file's
// device-fit table with the next save.
TEST_F(DeviceFitPageTest, ChoicesArePendingUntilSavedAndThenInTheFile) {
  const SyntheticGame game = StartWithGame({.build = 2});
  const Bytes file_before = FileBytes(game.exe_path);
  // A weapon the bipod does not fit yet, and one device that fits it.
  int weapon = 1;
  while (DeviceFits(Doc().AttachMatrix, static_cast<std::uint16_t>(weapon), 209)) ++weapon;
  ClickAnnotRow(weapon + 1);
  const int edits = form_->UnsavedEdits();
  ChooseDevice("Bipod", 1);
  EXPECT_EQ(form_->UnsavedEdits(), edits + 1);
  EXPECT_TRUE(Find("SaveBn")->isEnabled());
  EXPECT_EQ(Doc().AttachMatrix.At(3, weapon), FitEntry(209, static_cast<std::uint16_t>(weapon)));
  ChooseDevice("BarrelExtender", 1);
  ChooseDevice("BarrelExtender", 0);
  EXPECT_EQ(Doc().AttachMatrix.At(7, weapon), 0u);
  // The choices change no byte of the image until the save.
  EXPECT_EQ(Doc().ExeImage, file_before);

  ClickAnnotRow(weapon + 2);
  ClickAnnotRow(weapon + 1);
  EXPECT_EQ(DeviceList("Bipod")->currentIndex(), 1);
  EXPECT_EQ(DeviceList("BarrelExtender")->currentIndex(), 0);

  SaveWithCtrlS();
  const auto pairs = FitPairs(FileBytes(game.exe_path), BuildTable[2]);
  EXPECT_TRUE(HasPair(pairs, 209, weapon));
  EXPECT_FALSE(HasPair(pairs, 310, weapon));
  // Device by device in their list's order, each weapon ascending.
  for (std::size_t i = 1; i < pairs.size(); ++i) {
    const auto row = [](int device) { return FitDeviceRow(static_cast<std::uint16_t>(device)); };
    const auto key = [&](std::pair<int, int> p) { return std::pair(row(p.first), p.second); };
    EXPECT_LE(key(pairs[i - 1]), key(pairs[i])) << i;
  }

  // Read back from the file: the choice is shown again.
  OpenWithCtrlO(game.exe_path);
  ClickAnnotRow(weapon + 1);
  EXPECT_EQ(DeviceList("Bipod")->currentIndex(), 1);
}

TEST_F(DeviceFitPageTest, MoreFitsThanTheTableHoldsAreWarnedAboutOnSave) {
  const SyntheticGame game = StartWithGame({.build = 0});
  const int capacity = RelationTableSpan(Build(), RelationTable::kDeviceFit).count;
  const DeviceFitMatrix& matrix = Doc().AttachMatrix;
  // Yes for every device that does not fit yet, weapon by weapon, until one is too many.
  for (int weapon = 1; weapon <= 69 && matrix.CountNonZero() <= capacity; ++weapon) {
    ClickAnnotRow(weapon + 1);
    for (const FitDevice& d : FitDevices) {
      if (matrix.CountNonZero() > capacity) break;
      if (DeviceList(d.combo_name)->currentIndex() == 0) ChooseDevice(d.combo_name, 1);
    }
  }
  ASSERT_EQ(matrix.CountNonZero(), capacity + 1);
  platform_.messages.clear();
  SaveWithCtrlS();
  ASSERT_EQ(platform_.messages.size(), 1u);
  const ShownMessage& m = platform_.messages[0];
  EXPECT_EQ(m.caption, QStringLiteral("Косячёк"));
  EXPECT_EQ(m.text, QStringLiteral("Ты навешал на стволы Лишку аттачей.\n"
                                   "Максимально доступное число - см. Хелп.\n"
                                   "          Лишние аттачи будут игнорированы."));
  EXPECT_EQ(m.icon, MessageIcon::kWarning);
  EXPECT_EQ(m.buttons, MessageButtons::kOk);
  // The file holds the first pairs in walk order; the last one is left out of it only.
  const auto pairs = FitPairs(FileBytes(game.exe_path), BuildTable[0]);
  ASSERT_EQ(static_cast<int>(pairs.size()), capacity);
  int last_row = 0, last_weapon = 0;
  for (int row = 0; row < kFitDeviceCount; ++row)
    for (int w = 0; w < kFitWeaponColumns; ++w)
      if (matrix.At(row, w) != 0) last_row = row, last_weapon = w;
  EXPECT_FALSE(HasPair(pairs, FitDevices[static_cast<std::size_t>(last_row)].item, last_weapon));
  EXPECT_EQ(matrix.CountNonZero(), capacity + 1);  // kept in the matrix
  EXPECT_EQ(form_->UnsavedEdits(), 0);
}

// With the patch in place a device can be marked as built in: the weapon's mask bit, not the
// matrix. Choosing anything else clears the bit again.
TEST_F(DeviceFitPageTest, BuiltInDevicesSetTheWeaponsMaskBit) {
  const SyntheticGame game = MakeGame({.build = kBukaBuild});
  WriteDetectionRuns(game.exe_path);
  // Weapon 5 carries a laser scope and a bipod built in; weapon 6 nothing.
  Bytes exe = FileBytes(game.exe_path);
  const std::size_t mask5 = RecordOffset(BuildTable[kBukaBuild], kWeaponsTable, 5) + kIntegratedMaskOffset;
  const std::size_t mask6 = RecordOffset(BuildTable[kBukaBuild], kWeaponsTable, 6) + kIntegratedMaskOffset;
  exe[mask5] = 0x08 | 0x02 | 0x40;
  exe[mask6] = 0x40;
  ASSERT_TRUE(WriteFileAtomically(game.exe_path, exe).ok());
  StartWindow();
  OpenWithCtrlO(game.exe_path);

  ClickAnnotRow(6);
  EXPECT_EQ(Entries(DeviceList("Silencer")), kChoicesIntegrated);
  EXPECT_EQ(Entries(DeviceList("Duckbill")), kOwnEntries);
  EXPECT_EQ(DeviceList("LazerScope")->currentIndex(), 2);
  EXPECT_EQ(DeviceList("Bipod")->currentIndex(), 2);
  EXPECT_NE(DeviceList("Silencer")->currentIndex(), 2);

  ClickAnnotRow(7);
  const std::uint32_t silencer_fit = Doc().AttachMatrix.At(0, 6);
  ChooseDevice("Silencer", 2);
  EXPECT_EQ(WeaponMask(6), 0x40 | 0x10);
  EXPECT_EQ(Doc().AttachMatrix.At(0, 6), silencer_fit);
  ClickAnnotRow(8);
  ClickAnnotRow(7);
  EXPECT_EQ(DeviceList("Silencer")->currentIndex(), 2);
  ChooseDevice("Silencer", 1);
  EXPECT_EQ(WeaponMask(6), 0x40);
  EXPECT_EQ(Doc().AttachMatrix.At(0, 6), FitEntry(207, 6));
  ChooseDevice("Silencer", 2);
  ChooseDevice("Silencer", 0);
  EXPECT_EQ(WeaponMask(6), 0x40);
  EXPECT_EQ(Doc().AttachMatrix.At(0, 6), 0u);
  EXPECT_EQ(form_->UnsavedEdits(), 4);
}

// Without the patch "Интегрирован" never shows, whatever the mask holds: other builds, and the
// patch build before the patch.
TEST_F(DeviceFitPageTest, WithoutThePatchMaskBitsShowAsTheMatrixSays) {
  for (const int build : {2, kBukaBuild, 18}) {
    SCOPED_TRACE(build);
    const SyntheticGame game = MakeGame({.build = build}, build == 2 ? "a" : build == 18 ? "c" : "b");
    Bytes exe = FileBytes(game.exe_path);
    exe[RecordOffset(BuildTable[static_cast<std::size_t>(build)], kWeaponsTable, 5) + kIntegratedMaskOffset] = 0x1F;
    ASSERT_TRUE(WriteFileAtomically(game.exe_path, exe).ok());
    StartWindow();
    OpenWithCtrlO(game.exe_path);
    ClickAnnotRow(6);
    for (const FitDevice& d : FitDevices) {
      QComboBox* list = DeviceList(d.combo_name);
      EXPECT_EQ(Entries(list), d.integrated_bit != 0 ? kChoices : kOwnEntries) << d.combo_name;
      EXPECT_EQ(list->currentIndex(), DeviceFits(Doc().AttachMatrix, 5, d.item) ? 1 : 0);
    }
    EXPECT_FALSE(PatchMenuItem()->isEnabled() && build != kBukaBuild);
    form_->close();
    form_.reset();
  }
}

// Pairs for devices the editor does not manage, or for weapons outside 0..1023, open without
// harm, show nowhere and are gone after the next save; no other byte of the file changes.
TEST_F(DeviceFitPageTest, FitPairsOutsideTheMatrixAreDroppedBySaving) {
  const SyntheticGame game = MakeGame({.build = 2});
  Bytes exe = FileBytes(game.exe_path);
  const GameBuild& b = BuildTable[2];
  EncodeU32(exe.data() + b.fit_table_start, FitEntry(1, 3));
  EncodeU32(exe.data() + b.fit_table_start + 4, FitEntry(207, 0xFFFF));
  ASSERT_TRUE(WriteFileAtomically(game.exe_path, exe).ok());
  StartWindow();
  OpenWithCtrlO(game.exe_path);
  ClickAnnotRow(4);
  for (const FitDevice& d : FitDevices) {
    EXPECT_EQ(DeviceList(d.combo_name)->currentIndex(),
              DeviceFits(Doc().AttachMatrix, 3, d.item) ? 1 : 0);
  }
  ChooseDevice("Talon", DeviceList("Talon")->currentIndex() == 1 ? 0 : 1);
  SaveWithCtrlS();

  const Bytes saved = FileBytes(game.exe_path);
  ASSERT_EQ(saved.size(), exe.size());
  const auto pairs = FitPairs(saved, b);
  EXPECT_FALSE(HasPair(pairs, 1, 3));
  EXPECT_FALSE(HasPair(pairs, 207, 0xFFFF));
  for (std::size_t i = 0; i < saved.size(); ++i) {
    if (i >= b.fit_table_start && i < b.attach_table_start) continue;
    ASSERT_EQ(saved[i], exe[i]) << "changed outside the device-fit table at " << i;
  }
}

}  // namespace
}  // namespace tarvex
