#include "platform/random.h"

#include <gtest/gtest.h>

TEST(Random, FollowsTheGeneratorExactly)
{
    Random r;
    r.Seed(0);
    // The first draws of two known seeds.
    EXPECT_EQ(r.Next(), 38);
    EXPECT_EQ(r.Next(), 7719);
    EXPECT_EQ(r.Next(), 21238);

    r.Seed(1);
    EXPECT_EQ(r.Next(), 41);
    EXPECT_EQ(r.Next(), 18467);
    EXPECT_EQ(r.Next(), 6334);

    // Draws never leave 0..32767 and the seed fully decides the sequence.
    Random a, b;
    a.Seed(0xDEADBEEF);
    b.Seed(0xDEADBEEF);
    for (int i = 0; i < 10000; ++i) {
        const int v = a.Next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, Random::kMax);
        ASSERT_EQ(v, b.Next());
    }
}
