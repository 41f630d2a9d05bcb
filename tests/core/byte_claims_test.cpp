// SPDX-License-Identifier: GPL-3.0-or-later
// Claims of several owners on one buffer: agreeing claims are one write, the first run of bits
// two owners set differently is told (across the claims' pages), and applying lays exactly the
// claimed bits over the buffer, bytes past its end left out.
#include <gtest/gtest.h>

#include "core/game/byte_claims.h"

namespace tarvex {
namespace {

constexpr std::size_t kPage = 4096;  // claims are held in pages of this many bytes

TEST(ByteClaims, ClashesAreToldAsTheFirstRunSetDifferentlyAcrossPages) {
  ByteClaims claims;
  const Bytes wide(3 * kPage, 0x11);
  ASSERT_FALSE(claims.Claim(0, DocBuffer::kExe, 100, wide));
  // The same owner may change its own bytes; another agreeing with them is one write.
  EXPECT_FALSE(claims.Claim(0, DocBuffer::kExe, 200, Bytes(10, 0x22)));
  EXPECT_FALSE(claims.Claim(1, DocBuffer::kExe, kPage - 4, Bytes(8, 0x11)));
  // Bits outside the mask do not clash.
  EXPECT_FALSE(claims.Claim(2, DocBuffer::kExe, 300, Bytes{0x21}, Bytes{0x0F}));

  Bytes differing(16, 0x11);
  for (std::size_t i = 5; i < 12; ++i) differing[i] = 0x33;
  const auto clash = claims.Claim(3, DocBuffer::kExe, 2 * kPage - 8, differing);
  ASSERT_TRUE(clash);
  EXPECT_EQ(clash->earlier_owner, 0);
  EXPECT_EQ(clash->owner, 3);
  EXPECT_EQ(clash->buffer, DocBuffer::kExe);
  EXPECT_EQ(clash->offset, 2 * kPage - 3);
  EXPECT_EQ(clash->size, 7u);
  // Another buffer holds claims of its own.
  EXPECT_FALSE(claims.Claim(3, DocBuffer::kItemDesc, 2 * kPage - 8, differing));
}

TEST(ByteClaims, ApplyingLaysTheClaimedBitsOverTheBuffer) {
  GameDocument doc;
  doc.ExeImage.assign(2 * kPage + 5, 0xF0);
  ByteClaims claims;
  ASSERT_FALSE(claims.Claim(0, DocBuffer::kExe, 3, Bytes{0xAB, 0xCD}));
  ASSERT_FALSE(claims.Claim(1, DocBuffer::kExe, 10, Bytes{0x0F, 0x05}, Bytes{0x0F, 0x00}));
  ASSERT_FALSE(claims.Claim(2, DocBuffer::kExe, kPage - 2, Bytes(20, 0x5A)));
  ASSERT_FALSE(claims.Claim(3, DocBuffer::kExe, 2 * kPage + 1, Bytes(12, 0x77)));  // runs past the end
  claims.ApplyTo(doc);

  Bytes want(2 * kPage + 5, 0xF0);
  want[3] = 0xAB, want[4] = 0xCD;
  want[10] = 0xFF;  // the low half claimed, the high half kept; the byte after not claimed
  for (std::size_t i = kPage - 2; i < kPage + 18; ++i) want[i] = 0x5A;
  for (std::size_t i = 2 * kPage + 1; i < want.size(); ++i) want[i] = 0x77;
  EXPECT_EQ(doc.ExeImage, want);
}

}  // namespace
}  // namespace tarvex
