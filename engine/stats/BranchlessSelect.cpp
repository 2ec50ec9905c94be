#include "stats/BranchlessSelect.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace kro {
namespace {

constexpr long SmallRange = 16; // sorted by insertion

// Moves the values of [first, last) that pass `goesFirst` to the front, in
// one pass, and returns the end of them.
template <class GoesFirst>
float* Partition(float* first, float* last, GoesFirst goesFirst) {
    float* store = first;
    for (float* p = first; p != last; ++p) {
        const float v = *p;
        *p = *store;
        *store = v;
        store += goesFirst(v) ? 1 : 0;
    }
    return store;
}

float MedianOfThree(float a, float b, float c) { return std::max(std::min(a, b), std::min(std::max(a, b), c)); }

} // namespace

void SelectNth(float* first, float* nth, float* last) {
    if (nth == last) return;
    // Rounds of a badly split range are bounded as in introselect; then the
    // standard selection finishes the range.
    int rounds = 2 * std::bit_width(static_cast<unsigned long>(last - first)) + 4;
    while (last - first > SmallRange) {
        if (rounds-- == 0) {
            std::nth_element(first, nth, last);
            return;
        }
        const float pivot = MedianOfThree(*first, first[(last - first) / 2], last[-1]);
        // Below the pivot, equal to it, above it: the pivot is one of the
        // values, so each round leaves out at least one of them.
        float* const below = Partition(first, last, [pivot](float v) { return v < pivot; });
        if (nth < below) {
            last = below;
            continue;
        }
        float* const equal = Partition(below, last, [pivot](float v) { return !(pivot < v); });
        if (nth < equal) return;
        first = equal;
    }
    // Insertion sort of the small rest.
    for (float* p = first + 1; p < last; ++p) {
        const float v = *p;
        float* q = p;
        for (; q != first && v < q[-1]; --q) *q = q[-1];
        *q = v;
    }
}

} // namespace kro
