#pragma once
// A shared library opened by name when it is first needed instead of when the program starts:
// every library the program links is loaded and relocated at each start, and most runs never
// read the formats some of them serve.
//
// A loader fills a table of function pointers with Find and ends with Complete (LoadRuntimeTable
// does both); a library that lacks one of the functions is not the one the headers describe and
// is closed again.
#include <type_traits>

class ZRuntimeLibrary {
public:
    explicit ZRuntimeLibrary(const char* soname);
    ZRuntimeLibrary(const ZRuntimeLibrary&) = delete;
    ZRuntimeLibrary& operator=(const ZRuntimeLibrary&) = delete;

    // Sets `function` to the library's function `name` (null when it has none).
    template <typename Function>
    void Find(Function& function, const char* name) {
        static_assert(std::is_pointer_v<Function> && std::is_function_v<std::remove_pointer_t<Function>>);
        function = reinterpret_cast<Function>(Symbol(name));
    }

    // True when the library opened and had every function looked up; it then stays loaded for
    // the rest of the process (the callers keep its function pointers). Otherwise it is closed.
    bool Complete();

private:
    void* Symbol(const char* name);

    void* handle_ = nullptr;
    bool complete_ = true;
};

// The table of `soname`'s functions that `lookUp(library, table)` finds one by one, or nullptr
// when the library cannot be opened or lacks one of them. Each Table is loaded once: call it from
// the initialiser of a function-local static.
template <class Table, class LookUp>
const Table* LoadRuntimeTable(const char* soname, LookUp lookUp) {
    ZRuntimeLibrary library(soname);
    static Table table;
    lookUp(library, table);
    return library.Complete() ? &table : nullptr;
}
