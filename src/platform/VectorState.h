#pragma once

namespace kvo {

// Clears the upper halves of the processor's AVX registers when it has them (nothing elsewhere).
// Code under the windows leaves them in use (seen once an item view or an editable combo box was
// made), and until something clears them every SSE instruction of this program pays for it: the
// values of a lookup's 50,000 rows were read 1.7 times slower. Where the C library's copies use
// registers that need no clearing, nothing on the way does it: called before work that moves many
// values.
void clearUpperVectorState();

} // namespace kvo
