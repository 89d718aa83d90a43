// The treemap's colours stay apart for everyone: every two of the legend's looks differ by at
// least 20 in CIE76 ΔE (CIELAB, D65) in normal vision and in the simulations of the two
// common red-green deficiencies, protanopia and deuteranopia, after Machado, Oliveira and
// Fernandes (2009), severity 1, applied to linear sRGB.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "treemap/KindGroups.h"

namespace quarv::test {
namespace {

using tRgb = std::array<double, 3>;  // linear, 0 to 1
using tMatrix = std::array<tRgb, 3>;

constexpr tMatrix kNormal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr tMatrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                  {0.114503, 0.786281, 0.099216},
                                  {-0.003882, -0.048116, 1.051998}}};
constexpr tMatrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                    {0.280085, 0.672501, 0.047413},
                                    {-0.011820, 0.042940, 0.968881}}};

double Linear(uint32_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// A look as the eye averages it: a striped one is half each of its colours, in linear light.
tRgb Seen(const tKindGroupLook& look) {
  tRgb rgb{};
  for (const uint32_t colour : {look.Rgb, look.Stripe})
    for (int i = 0; i < 3; ++i) rgb[i] += Linear(colour >> (16 - 8 * i) & 0xFF) / 2;
  return rgb;
}

tRgb Simulated(const tMatrix& m, const tRgb& rgb) {
  tRgb out{};
  for (int i = 0; i < 3; ++i)
    out[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
  return out;
}

std::array<double, 3> Lab(const tRgb& rgb) {
  const double x = (0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2]) / 0.95047;
  const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
  const double z = (0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2]) / 1.08883;
  const auto f = [](double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE76(const std::array<double, 3>& p, const std::array<double, 3>& q) {
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

TEST(Palette, EveryTwoLooksStayApartInNormalVisionAndForRedGreenDeficiencies) {
  const auto looks = KindGroupLooks();
  const struct {
    const char* Vision;
    const tMatrix& Matrix;
  } visions[] = {{"normal", kNormal}, {"protanopia", kProtanopia}, {"deuteranopia", kDeuteranopia}};
  for (const auto& vision : visions) {
    for (size_t i = 0; i < looks.size(); ++i) {
      for (size_t j = i + 1; j < looks.size(); ++j) {
        const double distance = DeltaE76(Lab(Simulated(vision.Matrix, Seen(looks[i]))),
                                         Lab(Simulated(vision.Matrix, Seen(looks[j]))));
        EXPECT_GE(distance, 20.0) << looks[i].Name << " and " << looks[j].Name << " in "
                                  << vision.Vision << " vision";
      }
    }
  }
}

}  // namespace
}  // namespace quarv::test
