// The preference store reader: any file in place of prefs.json starts the
// store (from the defaults when it is bad), and a change writes it whole.
#include "FuzzSupport.h"
#include "platform/core/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zarn::fuzz::Quiet();
  static const auto dir = zarn::fuzz::ScratchDir() / "data";
  // The folder as the last input left it is the folder a fresh one would
  // be, but for what a bad store was set aside as: the lock file is made by
  // every store anyway and a write leaves no temporary. Removing and making
  // the whole folder again cost more system calls than the store itself.
  std::error_code ec;
  std::filesystem::remove(dir / "prefs.json.corrupt", ec);
  zarn::fuzz::WriteBytes(dir / "prefs.json", zarn::fuzz::AsText(data, size));
  zarn::Prefs prefs(dir / "prefs.json");
  for (const char* key : {"language", "quality", "sensitivity", "chapter"})
    (void)prefs.GetInt(key, -1);
  // Every other input also writes the store back, so the writer sees what
  // the reader kept.
  if (size % 2) prefs.SetInt("fuzz", static_cast<int>(size));
  return 0;
}
