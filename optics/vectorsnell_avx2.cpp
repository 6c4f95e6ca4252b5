// The batch tracer's loop built for AVX2 with FMA (this file alone is compiled with -mavx2
// -mfma, optics/CMakeLists.txt); vectorsnell.cpp calls it only where the processor has AVX2.
// Nothing else may go into this file: whatever it compiled could run on any processor.

#include "optics/vectorsnell_kernel.h"

namespace lumera::optics::batch {

void traceAvx2(const Arrays& a) {
    traceKernel(a);
}

}  // namespace lumera::optics::batch
