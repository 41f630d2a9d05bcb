#include "core/attach/attach_matrix.h"

#include <algorithm>

namespace tarvex {

const std::array<FitDevice, kFitDeviceCount> FitDevices = {{
    {207, "Silencer", "Глушак", 0x10},
    {241, "LazerScope", "Лазерный ЦУ", 0x08},
    {208, "SniperScope", "Оптика", 0x01},
    {209, "Bipod", "Сошка", 0x02},
    {50, "Talon", "Подствольник", 0x04},
    {244, "Duckbill", "\"Утконос\"", 0},
    {307, "RodNSpring", "Прут с пружиной", 0},
    {310, "BarrelExtender", "Удлинитель ствола", 0},
}};

int FitDeviceRow(std::uint16_t device) {
  for (int row = 0; row < kFitDeviceCount; ++row) {
    if (FitDevices[row].item == device) return row;
  }
  return -1;
}

void DeviceFitMatrix::Clear() { std::fill(entries_.begin(), entries_.end(), 0u); }

std::uint32_t DeviceFitMatrix::At(int row, int weapon) const {
  return Valid(row, weapon) ? entries_[row * kFitWeaponColumns + weapon] : 0;
}

void DeviceFitMatrix::Set(int row, int weapon, std::uint32_t v) {
  if (Valid(row, weapon)) entries_[row * kFitWeaponColumns + weapon] = v;
}

int DeviceFitMatrix::CountNonZero() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [](std::uint32_t v) { return v != 0; }));
}

}  // namespace tarvex
