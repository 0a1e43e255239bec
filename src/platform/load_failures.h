#pragma once
// The debug line for a data file that exists but cannot be used (an archive that cannot be opened,
// a picture, sound or text that cannot be read or decoded). Each file is reported once, however
// often it is loaded again: a damaged file must show, not flood the debug text.
#include <string>

// The reason when the bytes of a file that exists could not be had (ReadWholeFile's bound included).
inline constexpr const char kUnreadableFile[] = "the file cannot be read, or is larger than 256 MB";

// "cannot load <path>: <reason>", once per path. Any thread.
void ReportLoadFailure(const std::string& path, const std::string& reason);
// Forgets which files were reported (the headless backend's reset does this between tests).
void ForgetReportedLoadFailures();
