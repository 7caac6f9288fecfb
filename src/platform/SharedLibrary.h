// A shared library opened by its absolute path, and the symbols it exports. Closed when the last owner
// lets it go.
#pragma once

#include <QString>
#include <memory>

namespace tovrak {

class SharedLibrary {
public:
    // Opens the library at path, which must be absolute: a bare name would be searched for, and a folder
    // the program is started from could plant a library of its own. Null when the file is missing or not a
    // library; error then says why.
    static std::shared_ptr<SharedLibrary> Open(const QString& path, QString& error);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The exported symbol's address, or null.
    void* Symbol(const char* name) const;

private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}
    void* handle_;
};

}  // namespace tovrak
