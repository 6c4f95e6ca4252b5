#pragma once
// The environment every test program runs in, whoever starts it (ctest, the build's listing of
// the tests, a developer): a private HOME and runtime folder in the build tree, so that Qt and
// the audio library write nothing outside it, and the C locale's notation. Set by the program
// itself, because ctest's test discovery cannot hand a test more than one variable.

namespace lumera::test {

// Call first in main, before the application object is made.
void useTestEnvironment();

}  // namespace lumera::test
