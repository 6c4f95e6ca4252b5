#pragma once
// Asks the sound server whether it answers, without waiting on it for long. Qt Multimedia waits
// ~30 s on a PulseAudio server that accepts the connection but never answers (one stopped with
// SIGSTOP, say), holding locks that the program's exit also takes; the tone asks here first and
// leaves Qt Multimedia alone while the server hangs.

namespace lumera {

enum class SoundServer {
    Answered,  // connected and answered within the time given
    Hangs,     // accepted the connection, or is still connecting, but has not answered in time
    Absent,    // refused the connection, or there is none to connect to
    NotUsed,   // this process does not talk PulseAudio (Qt Multimedia did not load its library)
};

// Connects to the PulseAudio server the way Qt Multimedia does (same lookup: PULSE_SERVER, the
// client configuration, the user's runtime folder) but without starting one, and waits at most
// `timeoutMs` for it to answer. Any thread; blocks for at most about `timeoutMs`.
SoundServer probeSoundServer(int timeoutMs);

}  // namespace lumera
