// The hot kernel routines must not allocate per call: the individual-risk step calls
// ValueOfEnclosingPolygon millions of times a run. This program counts the allocations of
// the calling thread through the replaceable global operator new.

#include "map/geometry/pointlist.h"
#include "map/geometry/polygonkernel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

namespace {
thread_local long allocations = 0;
}

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace quarnel::geometry;

TEST(KernelAllocations, CounterSeesAllocations)
{
    const long before = allocations;
    std::vector<float> xs;
    std::vector<float> ys;
    ParsePointList("1,2|", xs, ys); // grows both vectors
    EXPECT_GE(allocations, before + 2);
}

TEST(KernelAllocations, ValueOfEnclosingPolygonAllocatesNothing)
{
    PolygonSet set;
    const PointList arch = ParsePointList("0,0|0,30|30,30|30,0|20,0|20,20|10,20|10,0|");
    set.add(arch.xs, arch.ys, 2.0f);
    set.add(arch.xs, arch.ys, 3.0f);
    const long before = allocations;
    float sum = 0;
    for (float x = -5; x <= 35; x += 0.5f) {
        for (float y = -5; y <= 35; y += 0.5f) {
            sum += ValueOfEnclosingPolygon(x, y, set);
        }
    }
    EXPECT_EQ(allocations, before);
    EXPECT_GT(sum, 0);
}

TEST(KernelAllocations, ScanPolygonAreaAllocatesNothingOnceWarm)
{
    const char* text = "0,0|30,0|30,30|0,30|0,20|20,20|20,10|0,10|";
    const PointList points = ParsePointList(text);
    // the first calls grow this thread's working buffers
    ScanPolygonArea(text, 50, 1);
    ScanPolygonArea(points.xs, points.ys, 50, 1);
    const long before = allocations;
    float area = 0;
    for (int i = 0; i < 100; ++i) {
        area += ScanPolygonArea(text, 50, 1);
        area += ScanPolygonArea(points.xs, points.ys, 50, 1);
    }
    EXPECT_EQ(allocations, before);
    EXPECT_FLOAT_EQ(area, 200 * 700);
}
