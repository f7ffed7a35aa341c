// A lock that one run holds on a file or folder for its whole run, so that
// a second run on it is refused at once instead of losing one of the two
// runs' changes. An OS lock of the open lock file itself (flock): only its
// holder's end lets it go, however many other descriptors of the file the
// process opens and closes, and it dies with its process, so a run that was
// killed blocks no later one.
#pragma once

#include <string>

namespace plothost {

class Run_Lock {
  public:
    // Locks `lock_file` (host path), made when missing, open to every user
    // who may write its folder. Host_Error naming `what`, how it is in use
    // (`in_use`: "is being configured by another run") and the holder's
    // process id when another run holds it, or saying why it cannot be
    // taken.
    Run_Lock(std::string lock_file, const std::string& what, const std::string& in_use);
    // Removes the lock file while still holding it, then lets it go.
    ~Run_Lock();
    Run_Lock(const Run_Lock&) = delete;
    Run_Lock& operator=(const Run_Lock&) = delete;

  private:
    std::string m_path;
    int m_descriptor;
};

// The lock file of the file at `path` (host path): beside the file a link
// there names.
std::string lock_file_beside(const std::string& path);

} // namespace plothost
