// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/synthetic_relations.h"

#include <algorithm>
#include <cstdio>

#include "core/exe/build_table.h"
#include "support/synthetic_random.h"

namespace tarvex::synthetic {

namespace {

using K = ItemKind;

// Chance in percent that each fit device (kFitDeviceItems order) fits a weapon kind.
struct FitChances {
  ItemKind kind;
  std::array<int, 8> percent;  // silencer, laser, scope, bipod, launcher, duckbill, rod, extender
};
// The eight columns are matched to kFitDeviceItems by position, so a reordered device list needs
// every row reordered too. A weapon whose kind has no row here gets no pairs at all. The grenade
// launcher row, for instance, can yield only the pair with device 241, at 30 percent.
constexpr std::array<FitChances, 9> kFitChances = {{
    {K::kPistol, {80, 60, 0, 0, 0, 0, 0, 30}},
    {K::kMachinePistol, {80, 60, 0, 0, 0, 0, 30, 0}},
    {K::kSmg, {70, 60, 0, 0, 0, 0, 40, 0}},
    {K::kRifle, {20, 40, 70, 50, 20, 0, 0, 40}},
    {K::kSniperRifle, {30, 30, 100, 80, 0, 0, 0, 40}},
    {K::kAssaultRifle, {30, 60, 50, 30, 60, 0, 40, 30}},
    {K::kMachineGun, {0, 40, 20, 100, 0, 0, 40, 0}},
    {K::kShotgun, {0, 40, 0, 0, 0, 100, 0, 20}},
    {K::kGrenadeLauncher, {0, 30, 0, 0, 0, 0, 0, 0}},
}};

// Scans the catalog by item number, so the result is ascending and free of duplicates whatever the
// order of `kinds`. It is empty when no item has a listed kind.
std::vector<int> ItemsOf(const SyntheticCatalog& catalog, std::initializer_list<ItemKind> kinds) {
  std::vector<int> out;
  for (int n = 0; n < kSyntheticItemCount; ++n) {
    if (std::find(kinds.begin(), kinds.end(), catalog.items[static_cast<std::size_t>(n)].kind) != kinds.end()) {
      out.push_back(n);
    }
  }
  return out;
}

// Whole entries of `size` bytes between two addresses; a partial entry at the end is dropped, so a
// span of 10 bytes holds 2 entries of 4. The comparison comes first because the unsigned
// subtraction would wrap if `end` lay below `start`.
int EntryCount(std::uint32_t start, std::uint32_t end, int size) {
  return end > start ? static_cast<int>((end - start) / static_cast<std::uint32_t>(size)) : 0;
}

// Walks the weapons in item order and rolls once for each device of the matching row, so no pair
// is drawn twice. The duplicates in the result come only from the padding at the end.
std::vector<std::array<int, 4>> DeviceFit(int build, const SyntheticCatalog& catalog, SyntheticRandom& rng) {
  const GameBuild& b = BuildTable[static_cast<std::size_t>(build)];
  const int capacity = EntryCount(b.fit_table_start, b.attach_table_start, 4);
  // Integer division rounds down: a capacity of 25 gives 22 wanted pairs and leaves at least 3
  // entries for copies.
  const int wanted = capacity * 9 / 10;  // leave room for the padding copies
  std::vector<std::array<int, 4>> out;
  // Item 70 takes part from build 17 on. The loop starts at 1, so item 0 gets no pair.
  const int last_weapon = build >= 17 ? 70 : 69;
  for (int weapon = 1; weapon <= last_weapon && static_cast<int>(out.size()) < wanted; ++weapon) {
    const ItemKind kind = catalog.items[static_cast<std::size_t>(weapon)].kind;
    for (const auto& fit : kFitChances) {
      if (fit.kind != kind) continue;
      // The limit is tested here as well as in the weapon loop, because it can be reached in the
      // middle of a weapon's row.
      for (std::size_t d = 0; d < kFitDeviceItems.size() && static_cast<int>(out.size()) < wanted; ++d) {
        if (rng.Chance(fit.percent[d])) out.push_back({kFitDeviceItems[d], weapon, 0, 0});
      }
    }
  }
  while (!out.empty() && static_cast<int>(out.size()) < capacity) out.push_back(out.back());
  return out;
}

// `count` entries drawn by `make`, then one entry of zeros.
template <typename Make>
std::vector<std::array<int, 4>> ZeroEnded(int count, Make make) {
  std::vector<std::array<int, 4>> out;
  // Runs `make` count - 1 times to keep the last place for the zeros: a count of 5 gives 4 drawn
  // entries and the terminator, a count of 1 the terminator alone, and a count of 0 an empty
  // table.
  for (int k = 0; k + 1 < count; ++k) out.push_back(make());
  if (count > 0) out.push_back({0, 0, 0, 0});
  return out;
}

}  // namespace

// All tables draw from one random stream in a fixed order, so adding, removing or moving a draw
// can change the contents of everything made after it. `build` is used directly as an index and
// must be a valid row of BuildTable.
RelationTables MakeRelationTables(int build, const SyntheticCatalog& catalog, std::uint32_t seed) {
  const GameBuild& b = BuildTable[static_cast<std::size_t>(build)];
  SyntheticRandom rng = SyntheticRandom::For(seed, "relations");
  const auto guns = ItemsOf(catalog, {K::kPistol, K::kMachinePistol, K::kSmg, K::kRifle, K::kSniperRifle,
                                      K::kAssaultRifle, K::kMachineGun, K::kShotgun});
  const auto vests = ItemsOf(catalog, {K::kVest, K::kHelmet});
  const auto attachments = ItemsOf(catalog, {K::kAttachment});
  const auto launcher_ammo = ItemsOf(catalog, {K::kLauncherGrenade, K::kRocket});
  const auto launchers = ItemsOf(catalog, {K::kUnderbarrelLauncher, K::kGrenadeLauncher, K::kRocketLauncher});
  const auto misc = ItemsOf(catalog, {K::kGear, K::kToolKit, K::kCanteen, K::kMedkit, K::kFaceGear, K::kCharge});

  RelationTables t;
  t.device_fit = DeviceFit(build, catalog, rng);
  // The tables' spans adjoin: each one is measured up to the start of the next, so its count
  // follows from two neighbouring addresses. Pair entries take 4 bytes, the combination entries
  // further down 8.
  t.attach = ZeroEnded(EntryCount(b.attach_table_start, b.ammo_attach_table_start, 4), [&] {
    const bool on_armour = rng.Chance(25);
    // Braced initializers are evaluated from left to right, which keeps the order of the draws the
    // same with every compiler.
    return std::array<int, 4>{rng.Pick(attachments), on_armour ? rng.Pick(vests) : rng.Pick(guns), 0, 0};
  });
  t.ammo_attach = ZeroEnded(EntryCount(b.ammo_attach_table_start, b.exclude_table_start, 4), [&] {
    return std::array<int, 4>{rng.Pick(launcher_ammo), rng.Pick(launchers), 0, 0};
  });
  t.exclude = ZeroEnded(EntryCount(b.exclude_table_start, b.combine2_table_start, 4), [&] {
    const int a = rng.Pick(attachments);
    int c = rng.Pick(kFitDeviceItems);
    // Keeps an item from excluding itself. If both draws give 209, the second becomes 207, the
    // first device; if both give 207, it becomes 241, the second device.
    if (c == a) c = kFitDeviceItems[0] == a ? kFitDeviceItems[1] : kFitDeviceItems[0];
    return std::array<int, 4>{a, c, 0, 0};
  });
  t.combine2 = ZeroEnded(EntryCount(b.combine2_table_start, b.combine3_table_start, 8), [&] {
    // The picks are independent, so one item may appear more than once in an entry. The fourth
    // element is a number from 0 to 7, not an item.
    return std::array<int, 4>{rng.Pick(misc), rng.Pick(misc), rng.Pick(misc), rng.Between(0, 7)};
  });
  t.combine3 = ZeroEnded(EntryCount(b.combine3_table_start, b.combine3_table_end, 8), [&] {
    return std::array<int, 4>{rng.Pick(misc), rng.Pick(misc), rng.Pick(misc), rng.Pick(misc)};
  });
  return t;
}

// The list is built on the first call and kept for the life of the program, so the returned
// reference stays valid. The position in the list is the sound number.
const std::vector<std::string>& SoundNames() {
  static const std::vector<std::string> names = [] {
    static constexpr std::array<const char*, 14> kShots = {
        "9MM SINGLE SHOT", "9MM SILENCED", ".45 SINGLE SHOT", "REVOLVER SHOT", "SMG SINGLE SHOT",
        "RIFLE SHOT", "SNIPER SHOT", "ASSAULT SINGLE", "MG SINGLE SHOT", "SHOTGUN BLAST",
        "GRENADE LAUNCH", "ROCKET LAUNCH", "KNIFE SWING", "PUNCH"};
    static constexpr std::array<const char*, 6> kReloads = {"REVOLVER", "PISTOL", "SMG", "RIFLE", "SHOTGUN", "LMG"};
    static constexpr std::array<const char*, 8> kBlasts = {"SMALL EXPLOSION", "BIG EXPLOSION", "GAS HISS",
                                                          "FLASHBANG", "MINE CLICK", "SMOKE POP", "DEBRIS",
                                                          "GLASS BREAK"};
    static constexpr std::array<const char*, 10> kMisc = {"DOOR OPEN", "DOOR CLOSE", "LOCK PICK", "FOOTSTEP GRAVEL",
                                                         "FOOTSTEP WATER", "CRATE OPEN", "RADIO STATIC", "CASH",
                                                         "BANDAGE", "WRENCH"};
    static constexpr std::array<const char*, 7> kAmbient = {"WIND", "RAIN", "BIRDS", "CRICKETS", "RIVER",
                                                           "DISTANT GUNFIRE", "GENERATOR"};
    std::vector<std::string> out;
    char buf[96];
    for (int s = 0; s < 291; ++s) {
      // The bands must agree with the sound constants in synthetic_records.h: shots up to 98,
      // reloads from 99, and the LNL names from 105.
      if (s <= 98) {
        // The remainder picks the name and the quotient numbers the round, which keeps the file
        // names distinct: sound 30 gives index 2 and round 3, ".45 SINGLE SHOT 03".
        std::snprintf(buf, sizeof buf, "SOUNDS\\WEAPONS\\%s %02d.WAV", kShots[static_cast<std::size_t>(s) % kShots.size()],
                      s / static_cast<int>(kShots.size()) + 1);
      } else if (s <= 104) {
        // Six sounds for six names, so the index runs from 0 to 5 without wrapping; the next band
        // uses the same names in the same way.
        std::snprintf(buf, sizeof buf, "SOUNDS\\WEAPONS\\RELOAD_%s.WAV", kReloads[static_cast<std::size_t>(s - 99)]);
      } else if (s <= 110) {
        std::snprintf(buf, sizeof buf, "SOUNDS\\WEAPONS\\LNL_%s.WAV", kReloads[static_cast<std::size_t>(s - 105)]);
      } else if (s <= 160) {
        // The name index uses the plain sound number but the round counts from 111, so the band
        // opens with "GLASS BREAK 01" and then "SMALL EXPLOSION 01". Any eight sounds in a row
        // cover all eight names, so the pairs of name and round still do not repeat.
        std::snprintf(buf, sizeof buf, "SOUNDS\\EXPLOSIONS\\%s %02d.WAV", kBlasts[static_cast<std::size_t>(s) % kBlasts.size()],
                      (s - 111) / static_cast<int>(kBlasts.size()) + 1);
      } else if (s <= 230) {
        std::snprintf(buf, sizeof buf, "SOUNDS\\MISC\\%s %02d.WAV", kMisc[static_cast<std::size_t>(s) % kMisc.size()],
                      (s - 161) / static_cast<int>(kMisc.size()) + 1);
      } else {
        std::snprintf(buf, sizeof buf, "SOUNDS\\AMBIENT\\%s %02d.WAV", kAmbient[static_cast<std::size_t>(s) % kAmbient.size()],
                      (s - 231) / static_cast<int>(kAmbient.size()) + 1);
      }
      out.emplace_back(buf);
    }
    return out;
  }();
  return names;
}

const std::vector<std::string>& BurstSoundNames() {
  static const std::vector<std::string> names = [] {
    static constexpr std::array<const char*, 8> kCalibres = {"9MM", "45", "545", "556", "762", "57", "47", "12G"};
    std::vector<std::string> out;
    // The suffix is the outer loop, so positions 0 to 7 are the _BURST names and 8 to 15 the _AUTO
    // names in the same calibre order; the MG name added last is number 16.
    for (const char* suffix : {"_BURST", "_AUTO"}) {
      for (const char* calibre : kCalibres) out.push_back(std::string("SOUNDS\\WEAPONS\\") + calibre + suffix + ".WAV");
    }
    out.push_back("SOUNDS\\WEAPONS\\MG_BURST.WAV");
    return out;
  }();
  return names;
}

}  // namespace tarvex::synthetic
