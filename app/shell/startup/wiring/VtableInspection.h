#pragma once
// Reads which virtual members of a service interface a provider object overrides, from the
// program's own symbol table and the objects' virtual tables (Itanium C++ ABI, ELF, as built by
// g++ and clang on Linux). A member left to the interface's own answer is found by comparing the
// provider's table entry with the interface's, so a member added to an interface later is seen
// without being listed anywhere.

#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

namespace wiring {

struct VirtualEntry {
    std::size_t index = 0;
    std::uintptr_t address = 0;
    // The demangled name of the function the entry calls ("Iface::Member(args)").
    std::string function;
    // The member's own name ("Member"); empty for destructors.
    std::string member;
};

// The entries of the class's own virtual table as an object of exactly that class holds them.
// Throws std::runtime_error when the table or the symbol table cannot be read.
std::vector<VirtualEntry> InterfaceEntries(const std::type_info& type, const void* objectOfThatType);

// The function the object's table holds at the index (the object seen as that interface).
std::uintptr_t EntryOf(const void* objectAsInterface, std::size_t index);

// The demangled name of the function at the address, or "".
std::string FunctionAt(std::uintptr_t address);

}  // namespace wiring
