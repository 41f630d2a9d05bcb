// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/synthetic_pictures.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace tarvex::synthetic {

namespace {

using K = ItemKind;

// Colour ramps (base colour at the middle shade).
enum Ramp : int {
  // The order is shared with the rows of kRampBase, and the numbers reach the picture bytes
  // through IndexOf, so a new ramp goes before kRampCount and needs its own row. Fifteen is the
  // most that fits: 15 * 16 shades plus the transparent entry use 241 of the 256 palette entries,
  // too many to leave room for another 16.
  kGunmetal, kSteel, kWalnut, kLightWood, kOlive, kKhaki, kRust, kBrass, kLeather, kSand,
  kForest, kClay, kSlate, kBone, kCharcoal, kRampCount,
};
constexpr std::array<std::array<int, 3>, kRampCount> kRampBase = {{
    {90, 95, 100}, {60, 64, 70}, {110, 70, 40}, {170, 120, 70}, {100, 110, 50}, {170, 160, 110},
    {150, 70, 40}, {190, 150, 60}, {120, 80, 50}, {200, 180, 130}, {50, 80, 40}, {160, 60, 50},
    {80, 90, 110}, {220, 210, 180}, {40, 40, 40},
}};
constexpr int kShades = 16;

// The 1 keeps index 0 free for transparency: ramp 0 starts at 1, kWalnut (2) at shade 3 gives 1 +
// 32 + 3 = 36, and the last ramp ends at 1 + 224 + 15 = 240. Without the clamp a shade of 16 would
// land in the next ramp.
std::uint8_t IndexOf(int ramp, int shade) {
  return static_cast<std::uint8_t>(1 + ramp * kShades + std::clamp(shade, 0, kShades - 1));
}

// Shapes are drawn as ramp numbers per pixel, then shaded: lighter towards the top,
// dark outline where a shape meets the background or another material.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), ramp_(static_cast<std::size_t>(w * h), -1) {}
  int w() const { return w_; }
  int h() const { return h_; }

  // Coordinates are fractions of the width and height.
  void Rect(double x0, double y0, double x1, double y1, int ramp) {
    // Going through Polygon makes the rectangle half-open, so two that share an edge neither
    // overlap nor leave a gap.
    Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, ramp);
  }
  void Ellipse(double cx, double cy, double rx, double ry, int ramp) {
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        // Distances are scaled by width and height separately, so equal radii give a circle only
        // on a square canvas.
        const double dx = ((x + 0.5) / w_ - cx) / rx, dy = ((y + 0.5) / h_ - cy) / ry;
        if (dx * dx + dy * dy <= 1.0) Put(x, y, ramp);
      }
    }
  }
  // Even-odd fill at pixel centres; ramp -1 cuts a hole.
  void Polygon(const std::vector<std::pair<double, double>>& pts, int ramp) {
    for (int y = 0; y < h_; ++y) {
      const double py = (y + 0.5) / h_;
      std::vector<double> xs;
      for (std::size_t i = 0; i < pts.size(); ++i) {
        const auto [ax, ay] = pts[i];
        const auto [bx, by] = pts[(i + 1) % pts.size()];
        // An edge counts only if its ends lie on different sides of the row's centre line. That
        // drops horizontal edges, so by - ay is not zero here, and a vertex exactly on the line
        // counts once where the outline passes through it.
        if ((ay <= py) != (by <= py)) xs.push_back(ax + (py - ay) / (by - ay) * (bx - ax));
      }
      std::sort(xs.begin(), xs.end());
      // A closed outline crosses a row an even number of times, so the sorted crossings pair up as
      // enter and leave. On a canvas 10 wide, crossings at 0.1 and 0.9 paint pixels 1 to 8, whose
      // centres are 0.15 to 0.85.
      for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
        for (int x = 0; x < w_; ++x) {
          const double px = (x + 0.5) / w_;
          if (px >= xs[i] && px < xs[i + 1]) Put(x, y, ramp);
        }
      }
    }
  }

  IndexImage Render(SyntheticRandom& rng) const {
    IndexImage out(w_, h_);
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        const int r = At(x, y);
        if (r < 0) continue;
        // At gives -1 outside the canvas, so a shape cut off by the border gets its outline there
        // too.
        const bool edge = At(x - 1, y) != r || At(x + 1, y) != r || At(x, y - 1) != r || At(x, y + 1) != r;
        // Inner shades run from 12 or 13 in the top row down to 7 or 8, as (y * 6) / h_ reaches at
        // most 5. Outline pixels take no draw, so the shape itself decides how far rng advances.
        const int shade = edge ? 3 : 12 - (y * 6) / h_ + static_cast<int>(rng.Next() % 2);
        out.Set(x, y, IndexOf(r, shade));
      }
    }
    return out;
  }

 private:
  int At(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return -1;
    return ramp_[static_cast<std::size_t>(y * w_ + x)];
  }
  // Has no bounds check: both callers loop over the canvas's own pixels, which also clips shapes
  // that run past its sides.
  void Put(int x, int y, int ramp) { ramp_[static_cast<std::size_t>(y * w_ + x)] = ramp; }

  int w_, h_;
  std::vector<int> ramp_;
};

double Jitter(SyntheticRandom& rng, double amount) { return (rng.Between(-100, 100) / 100.0) * amount; }

void Handgun(Canvas& c, SyntheticRandom& rng) {
  const double top = 0.12 + Jitter(rng, 0.05), slide = 0.42 + Jitter(rng, 0.05);
  c.Rect(0.04, top, 0.9, slide, rng.Chance(70) ? kGunmetal : kSteel);
  c.Polygon({{0.55, slide}, {0.86, slide}, {0.95, 0.95}, {0.66, 0.95}}, rng.Chance(50) ? kWalnut : kCharcoal);
  c.Polygon({{0.38, slide}, {0.56, slide}, {0.56, 0.62}, {0.4, 0.62}}, -1);
  // Has to follow the cut above, which starts at 0.38 and would erase the right part of this bar.
  c.Rect(0.36, slide, 0.42, 0.62, kSteel);
}

void LongGun(Canvas& c, ItemKind kind, SyntheticRandom& rng) {
  const double mid = 0.35 + Jitter(rng, 0.04);
  // Picked even for an SMG, which shows no wood, so every long gun takes the same two draws before
  // it is rendered.
  const int wood = rng.Chance(50) ? kWalnut : kLightWood;
  c.Rect(0.0, mid - 0.05, 0.45, mid + 0.04, kSteel);                                  // barrel
  // Drawn over the barrel, hiding its end between 0.35 and 0.45.
  c.Rect(0.35, mid - 0.12, 0.72, mid + 0.16, kGunmetal);                              // receiver
  if (kind != K::kSmg && kind != K::kMachinePistol) {
    c.Polygon({{0.7, mid - 0.1}, {1.0, mid + 0.05}, {1.0, 0.8}, {0.7, mid + 0.2}}, wood);  // stock
  }
  c.Polygon({{0.6, mid + 0.16}, {0.7, mid + 0.16}, {0.74, 0.95}, {0.64, 0.95}}, kCharcoal);  // grip
  if (kind == K::kAssaultRifle || kind == K::kSmg || kind == K::kMachineGun) {
    c.Polygon({{0.42, mid + 0.16}, {0.52, mid + 0.16}, {0.5, 0.98}, {0.38, 0.92}}, kSteel);  // magazine
  }
  if (kind == K::kShotgun) c.Rect(0.15, mid + 0.04, 0.35, mid + 0.16, wood);          // pump
  // The bottom edge stays 0.02 above the receiver's top at mid - 0.12; with mid at 0.31 or more it
  // is at least 0.17, well below the top edge.
  if (kind == K::kSniperRifle) c.Rect(0.38, 0.02, 0.68, mid - 0.14, kCharcoal);       // scope
  if (kind == K::kMachineGun) c.Polygon({{0.1, mid}, {0.14, mid}, {0.05, 1.0}, {0.0, 1.0}}, kSteel);
}

void Blade(Canvas& c, ItemKind kind, SyntheticRandom& rng) {
  if (kind == K::kKnuckles) {
    // Centres are 0.2 apart and radii 0.11, so neighbouring rings overlap by 0.02 and join into
    // one piece.
    for (int i = 0; i < 4; ++i) c.Ellipse(0.2 + 0.2 * i, 0.45, 0.11, 0.3, kBrass);
    for (int i = 0; i < 4; ++i) c.Ellipse(0.2 + 0.2 * i, 0.45, 0.05, 0.14, -1);
    return;
  }
  // Where blade and handle meet: fixed at 0.7 for a machete, 0.55 to 0.65 for the knives. The
  // guard and handle are placed from it, so they stay attached.
  const double split = kind == K::kMachete ? 0.7 : 0.6 + Jitter(rng, 0.05);
  c.Polygon({{0.0, 0.5}, {0.12, 0.2}, {split, 0.22}, {split, 0.7}, {0.1, 0.65}}, kSteel);
  c.Rect(split, 0.1, split + 0.05, 0.85, kBrass);
  c.Rect(split + 0.05, 0.3, 1.0, 0.62, kind == K::kThrowingKnife ? kSteel : kLeather);
}

void Launcher(Canvas& c, ItemKind kind, SyntheticRandom& rng) {
  const double fat = kind == K::kRocketLauncher ? 0.22 : 0.16 + Jitter(rng, 0.03);
  c.Rect(kind == K::kRocketLauncher ? 0.0 : 0.15, 0.4 - fat, 0.9, 0.4 + fat, kOlive);
  c.Rect(0.5, 0.4 + fat, 0.6, 0.95, kCharcoal);
  if (kind == K::kGrenadeLauncher) c.Polygon({{0.85, 0.3}, {1.0, 0.4}, {1.0, 0.75}, {0.85, 0.55}}, kWalnut);
}

void Box(Canvas& c, int ramp, int mark) {
  c.Rect(0.1, 0.15, 0.9, 0.92, ramp);
  // Here -1 means no mark. Passed on to Rect it would cut a cross-shaped hole instead.
  if (mark >= 0) {
    c.Rect(0.44, 0.28, 0.56, 0.8, mark);
    c.Rect(0.3, 0.46, 0.7, 0.6, mark);
  }
}

void Cartridge(Canvas& c, int body, SyntheticRandom& rng) {
  const double half = 0.22 + Jitter(rng, 0.05);
  c.Rect(0.2, 0.5 - half, 0.8, 0.5 + half, body);
  c.Polygon({{0.0, 0.5}, {0.2, 0.5 - half}, {0.2, 0.5 + half}}, kSteel);
  c.Rect(0.8, 0.5 - half - 0.06, 0.95, 0.5 + half + 0.06, kBrass);
}

void Vest(Canvas& c, int ramp) {
  c.Polygon({{0.15, 0.05}, {0.85, 0.05}, {0.95, 0.95}, {0.05, 0.95}}, ramp);
  // The three cuts are centred on or near the outline, so each bites an open notch for the neck or
  // an arm, and they have to come after the body is filled.
  c.Ellipse(0.5, 0.05, 0.16, 0.22, -1);
  c.Ellipse(0.05, 0.35, 0.1, 0.22, -1);
  c.Ellipse(0.95, 0.35, 0.1, 0.22, -1);
}

// An irregular round shape: twelve directions 30 degrees apart, each at its own radius.
// (A table instead of cos/sin keeps the pixels the same with every maths library.)
void Blob(Canvas& c, int ramp, SyntheticRandom& rng) {
  static constexpr std::array<double, 12> kCos = {1, 0.866, 0.5, 0, -0.5, -0.866, -1, -0.866, -0.5, 0, 0.5, 0.866};
  std::vector<std::pair<double, double>> pts;
  for (std::size_t i = 0; i < kCos.size(); ++i) {
    // The radius stays within 0.23 to 0.47, so the points keep inside the canvas, between 0.03 and
    // 0.97.
    const double r = 0.35 + Jitter(rng, 0.12);
    // The sine is the cosine 270 degrees further on, nine steps of 30: for i = 3 (90 degrees) the
    // index is 12 % 12 = 0, giving 1. Angles only increase, so the outline does not cross itself.
    pts.push_back({0.5 + r * kCos[i], 0.5 + r * kCos[(i + 9) % 12]});
  }
  c.Polygon(pts, ramp);
}

void Draw(Canvas& c, ItemKind kind, SyntheticRandom& rng) {
  switch (kind) {
    case K::kPistol: case K::kMachinePistol: Handgun(c, rng); break;
    case K::kSmg: case K::kRifle: case K::kSniperRifle: case K::kAssaultRifle: case K::kMachineGun:
    case K::kShotgun: LongGun(c, kind, rng); break;
    case K::kKnife: case K::kThrowingKnife: case K::kMachete: case K::kKnuckles: Blade(c, kind, rng); break;
    case K::kUnderbarrelLauncher: case K::kGrenadeLauncher: case K::kRocketLauncher: Launcher(c, kind, rng); break;
    case K::kMagazine: c.Polygon({{0.25, 0.05}, {0.7, 0.05}, {0.8, 0.95}, {0.35, 0.95}}, kSteel); break;
    case K::kHandGrenade:
      c.Ellipse(0.45, 0.58, 0.32, 0.38, kOlive);
      c.Rect(0.38, 0.05, 0.6, 0.24, kSteel);
      c.Ellipse(0.75, 0.16, 0.12, 0.12, kSteel);
      c.Ellipse(0.75, 0.16, 0.06, 0.06, -1);
      break;
    case K::kLauncherGrenade: Cartridge(c, kOlive, rng); break;
    case K::kRocket: Cartridge(c, kForest, rng); break;
    case K::kMine: c.Ellipse(0.5, 0.6, 0.45, 0.3, kOlive); c.Rect(0.42, 0.15, 0.58, 0.4, kSteel); break;
    case K::kCharge: Box(c, kClay, kCharcoal); break;
    // The ellipse reaches down to 1.4; only its part on the canvas is drawn, which leaves a dome
    // above the brim.
    case K::kHelmet: c.Ellipse(0.5, 0.75, 0.4, 0.65, kOlive); c.Rect(0.0, 0.75, 1.0, 0.95, kOlive); break;
    case K::kVest: Vest(c, rng.Chance(50) ? kKhaki : kForest); break;
    case K::kLeggings:
      c.Polygon({{0.2, 0.02}, {0.48, 0.02}, {0.45, 0.98}, {0.22, 0.98}}, kKhaki);
      c.Polygon({{0.52, 0.02}, {0.8, 0.02}, {0.78, 0.98}, {0.55, 0.98}}, kKhaki);
      break;
    case K::kHide: Blob(c, kLeather, rng); break;
    case K::kMedkit: Box(c, kBone, kClay); break;
    case K::kToolKit: Box(c, kRust, -1); c.Rect(0.35, 0.0, 0.65, 0.15, kCharcoal); break;
    case K::kAttachment:
      c.Rect(0.05, 0.3, 0.95, 0.7, kCharcoal);
      c.Rect(0.3, 0.2, 0.4, 0.8, kSteel);
      break;
    case K::kFaceGear:
      c.Rect(0.1, 0.4, 0.9, 0.55, kCharcoal);
      // The lenses come after the strap so that they cover it; they span 0.1 to 0.5 and 0.5 to 0.9
      // and meet in the middle.
      c.Ellipse(0.3, 0.5, 0.2, 0.4, kSlate);
      c.Ellipse(0.7, 0.5, 0.2, 0.4, kSlate);
      break;
    case K::kKey:
      c.Ellipse(0.2, 0.5, 0.18, 0.4, kBrass);
      c.Ellipse(0.2, 0.5, 0.08, 0.18, -1);
      c.Rect(0.35, 0.42, 0.95, 0.58, kBrass);
      c.Rect(0.75, 0.58, 0.82, 0.8, kBrass);
      break;
    case K::kMoney: c.Rect(0.05, 0.25, 0.95, 0.85, kForest); c.Rect(0.4, 0.2, 0.55, 0.9, kBone); break;
    case K::kCanteen: c.Ellipse(0.5, 0.58, 0.4, 0.4, kOlive); c.Rect(0.42, 0.02, 0.58, 0.2, kCharcoal); break;
    case K::kNothing: c.Ellipse(0.5, 0.5, 0.2, 0.2, kSlate); break;
    default: Blob(c, rng.Pick(std::array{kSand, kSlate, kRust, kLeather}), rng); break;
  }
}

struct SizeRange {
  // Inclusive pixel bounds handed to Between, so each minimum must not exceed its maximum.
  int min_w, max_w, min_h, max_h;
};

// Proportions follow the thing drawn: long guns are wide and low, vests tall.
std::pair<SizeRange, SizeRange> SizesOf(ItemKind kind) {
  switch (kind) {
    case K::kSmg: case K::kRifle: case K::kSniperRifle: case K::kAssaultRifle: case K::kMachineGun:
    case K::kShotgun: case K::kRocketLauncher: case K::kGrenadeLauncher:
      return {{44, 60, 15, 22}, {96, 120, 25, 40}};
    case K::kPistol: case K::kMachinePistol: case K::kKnife: case K::kThrowingKnife: case K::kMachete:
    case K::kUnderbarrelLauncher:
      return {{26, 40, 15, 24}, {60, 84, 32, 50}};
    case K::kVest: case K::kLeggings: case K::kHelmet: case K::kHide:
      return {{20, 30, 22, 30}, {60, 76, 48, 60}};
    default:
      return {{20, 34, 15, 26}, {60, 80, 30, 56}};
  }
}

}  // namespace

StiPalette MakeEarthyPalette() {
  StiPalette p{};
  p[0] = 0xFF, p[1] = 0x00, p[2] = 0xFF;
  for (int r = 0; r < kRampCount; ++r) {
    for (int s = 0; s < kShades; ++s) {
      // The unchanged base colour is shade 9: 0.4 + 9 / 15 = 1.0.
      const double f = 0.4 + s * (1.0 / (kShades - 1));  // 0.4 .. 1.4 of the base colour
      const std::size_t at = 3u * IndexOf(r, s);
      for (int c = 0; c < 3; ++c) {
        // Capped before the cast because bright ramps overflow a byte: kBone's red at the lightest
        // shade is 220 * 1.4 = 308.
        p[at + static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(std::min(255.0, kRampBase[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] * f));
      }
    }
  }
  for (int i = 1 + kRampCount * kShades; i < 256; ++i) {
    // Entries 241 to 255 become greys from 0 to 14 * 17 = 238.
    const auto grey = static_cast<std::uint8_t>((i - 1 - kRampCount * kShades) * 17);
    p[3u * static_cast<std::size_t>(i)] = p[3u * static_cast<std::size_t>(i) + 1] = p[3u * static_cast<std::size_t>(i) + 2] = grey;
  }
  return p;
}

IndexImage DrawItemPicture(ItemKind kind, PictureScale scale, SyntheticRandom& rng) {
  const auto [small, big] = SizesOf(kind);
  const SizeRange& range = scale == PictureScale::kSmall ? small : big;
  Canvas canvas(rng.Between(range.min_w, range.max_w), rng.Between(range.min_h, range.max_h));
  // Shape and grain share one rng, and the number of draws depends on kind and size, so adding or
  // reordering pictures changes those drawn later from the same generator.
  Draw(canvas, kind, rng);
  return canvas.Render(rng);
}

}  // namespace tarvex::synthetic
