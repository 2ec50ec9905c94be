// A selection with std::nth_element's result (the nth place holds the value
// a sort would put there, none before it larger, none after it smaller) whose
// partitioning steps move every value without a data-dependent branch: on
// flows in random order the standard one mispredicts about every other
// comparison. The medians of each year's months and rates are many such
// selections.
#pragma once

namespace kro {

void SelectNth(float* first, float* nth, float* last);

} // namespace kro
