// SPDX-License-Identifier: GPL-3.0-or-later
// The pending device-fit choices: which of the eight managed attachment devices fits which
// weapon. Loaded from the executable's fit table at open, edited by the weapon page, and
// written back into the fit table by every save.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/base/bytes.h"
#include "core/exe/build_table.h"

namespace tarvex {

struct FitDevice {
  std::uint16_t item;
  const char* combo_name;       // objectName of the weapon page's drop-down list
  const char* caption;          // its label (UTF-8)
  std::uint8_t integrated_bit;  // bit in the weapon record's IntegratedMask, 0 when none
};

inline constexpr int kFitDeviceCount = 8;
inline constexpr int kFitWeaponColumns = 1024;

// The position in this list is the row of the matrix and the order of the rebuilt table.
extern const std::array<FitDevice, kFitDeviceCount> FitDevices;

// Row of the device with this item number in FitDevices; -1 when it is none of them.
int FitDeviceRow(std::uint16_t device);

// 8 x 1024 entries; entry = device + 65536 * weapon (the fit table entry as it is stored),
// 0 when empty.
class DeviceFitMatrix {
 public:
  DeviceFitMatrix() : entries_(kFitDeviceCount * kFitWeaponColumns, 0) {}
  void Clear();
  std::uint32_t At(int row, int weapon) const;     // 0 when out of range
  void Set(int row, int weapon, std::uint32_t v);  // ignored when out of range
  int CountNonZero() const;
  bool operator==(const DeviceFitMatrix&) const = default;

 private:
  static bool Valid(int row, int weapon) {
    return row >= 0 && row < kFitDeviceCount && weapon >= 0 && weapon < kFitWeaponColumns;
  }
  std::vector<std::uint32_t> entries_;
};

// The fit table entry for a pair: device in the low 16 bits, weapon in the high 16 bits.
constexpr std::uint32_t FitEntry(std::uint16_t device, std::uint16_t weapon) {
  return device + 65536u * weapon;
}

// Replaces the matrix with the pairs of the build's fit table for the eight devices. The weapon
// number is read as signed 16-bit and kept when it lies in 0..1023; other devices are
// skipped; a pair listed twice is one entry.
void LoadAttachMatrix(DeviceFitMatrix& m, ByteSpan exe, const GameBuild& b);

bool DeviceFits(const DeviceFitMatrix& m, std::uint16_t weapon, std::uint16_t device);
// Ignored for a device outside FitDevices or a weapon past the matrix.
void SetDeviceFit(DeviceFitMatrix& m, std::uint16_t weapon, std::uint16_t device);
void ClearDeviceFit(DeviceFitMatrix& m, int row, std::uint16_t weapon);

struct FitRebuild {
  int count;      // nonzero matrix entries
  int capacity;   // entries the build's fit table holds
  bool overflow;  // count > capacity: the entries last in walk order were left out
};
// Writes the matrix into the fit table: rows in FitDevices order, weapons ascending, cut at the
// capacity; the slots left over repeat the last entry written (zeros for an empty matrix).
// An image too short for the table is left untouched.
FitRebuild RebuildDeviceFitTable(const DeviceFitMatrix& m, MutableByteSpan exe, const GameBuild& b);
// Whether the image's fit table is what RebuildDeviceFitTable writes for `m` (no copy of the image).
bool FitTableHoldsMatrix(ByteSpan exe, const DeviceFitMatrix& m, const GameBuild& b);

}  // namespace tarvex
