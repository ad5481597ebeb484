/*
 * Names the function behind each entry of a live object's virtual table, using the symbol table of
 * the running program's own ELF file. ReadSymbols maps that file and keeps virtual tables by
 * mangled name and functions by run-time address; Symbols holds the result in a static that is
 * filled on first use. InterfaceEntries looks up the table of a type, reads its entries through
 * EntryOf, and gets their names from FunctionAt and MemberName. What cannot be read ends in a
 * std::runtime_error.
 */
#include "VtableInspection.h"

#include <cxxabi.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace wiring {

namespace {

struct Symbol {
    std::uintptr_t address = 0;
    std::size_t size = 0;
    std::string name;
};

struct SymbolTable {
    std::map<std::string, Symbol> tables;  // "_ZTV..." by name
    std::vector<Symbol> functions;  // by address
};

std::uintptr_t LoadBias()
{
    // The bias is what the loader added to the file's addresses: the load base of a
    // position-independent program, 0 for one linked at a fixed address.
    std::uintptr_t bias = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            *static_cast<std::uintptr_t*>(data) = info->dlpi_addr;
            return 1;  // the first object is the program itself
        },
        &bias);
    return bias;
}

std::string Demangle(const std::string& name)
{
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. A name it cannot
    // demangle comes back unchanged.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && text ? std::string(text.get()) : name;
}

SymbolTable ReadSymbols()
{
    const int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open the program file");
    struct stat info { };
    fstat(fd, &info);
    const auto size = static_cast<std::size_t>(info.st_size);
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping stays valid after the descriptor is closed.
    close(fd);
    if (mapped == MAP_FAILED)
        throw std::runtime_error("cannot map the program file");
    const auto* bytes = static_cast<const unsigned char*>(mapped);
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(bytes);
    SymbolTable table;
    const std::uintptr_t bias = LoadBias();
    // The size is tested first, so that a file shorter than an ELF header is rejected before its
    // fields are read.
    if (size < sizeof(Elf64_Ehdr) || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
        header->e_ident[EI_CLASS] != ELFCLASS64 || header->e_shoff + header->e_shnum * sizeof(Elf64_Shdr) > size) {
        munmap(mapped, size);
        throw std::runtime_error("the program file is not a 64-bit ELF file");
    }
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes + header->e_shoff);
    for (unsigned i = 0; i < header->e_shnum; ++i) {
        // For a symbol table section, sh_link is the index of the section that holds its names.
        if (sections[i].sh_type != SHT_SYMTAB || sections[i].sh_link >= header->e_shnum)
            continue;
        const Elf64_Shdr& strings = sections[sections[i].sh_link];
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(bytes + sections[i].sh_offset);
        const std::size_t count = sections[i].sh_size / sizeof(Elf64_Sym);
        for (std::size_t s = 0; s < count; ++s) {
            const Elf64_Sym& symbol = symbols[s];
            // A value of 0 marks symbols without an address here, such as functions imported from
            // shared libraries.
            if (symbol.st_name >= strings.sh_size || symbol.st_value == 0)
                continue;
            const char* name = reinterpret_cast<const char*>(bytes + strings.sh_offset + symbol.st_name);
            const int kind = ELF64_ST_TYPE(symbol.st_info);
            // The name is copied into a std::string, because the mapped bytes are gone after
            // munmap.
            Symbol entry{static_cast<std::uintptr_t>(symbol.st_value) + bias, symbol.st_size, name};
            if (kind == STT_OBJECT && std::strncmp(name, "_ZTV", 4) == 0)
                table.tables.emplace(entry.name, entry);
            else if (kind == STT_FUNC)
                table.functions.push_back(std::move(entry));
        }
    }
    munmap(mapped, size);
    if (table.functions.empty())
        throw std::runtime_error("the program file has no symbol table (stripped?)");
    // FunctionAt searches by bisection and needs this order.
    std::sort(table.functions.begin(), table.functions.end(),
              [](const Symbol& a, const Symbol& b) { return a.address < b.address; });
    return table;
}

const SymbolTable& Symbols()
{
    static const SymbolTable table = ReadSymbols();
    return table;
}

std::string MemberName(const std::string& function)
{
    // Cutting at the parenthesis first keeps a "::" inside the argument types from being taken for
    // the member's scope: "Iface::Put(std::string)" gives "Put", and "Iface::~Iface()" gives "".
    const std::size_t open = function.find('(');
    const std::string head = function.substr(0, open);
    const std::size_t colon = head.rfind("::");
    std::string member = colon == std::string::npos ? head : head.substr(colon + 2);
    // "Name[abi:cxx11]" for members that return a string.
    member = member.substr(0, member.find('['));
    return member.rfind('~', 0) == 0 ? std::string() : member;
}

}  // namespace

std::string FunctionAt(std::uintptr_t address)
{
    const std::vector<Symbol>& functions = Symbols().functions;
    // Finds the first function beyond the address and steps back one. With functions at 100 (size
    // 20) and 200, address 110 gives the first, while 130 lies in the gap and gives "".
    auto it = std::upper_bound(functions.begin(), functions.end(), address,
                               [](std::uintptr_t a, const Symbol& s) { return a < s.address; });
    if (it == functions.begin())
        return {};
    --it;
    if (address != it->address && address >= it->address + std::max<std::size_t>(it->size, 1))
        return {};
    return Demangle(it->name);
}

std::uintptr_t EntryOf(const void* objectAsInterface, std::size_t index)
{
    // The object's first word points at its table's address point, so index 0 is the first virtual
    // function. The index is not checked and must lie within the table.
    const std::uintptr_t* table = *static_cast<const std::uintptr_t* const*>(objectAsInterface);
    return table[index];
}

std::vector<VirtualEntry> InterfaceEntries(const std::type_info& type, const void* objectOfThatType)
{
    const std::string name = std::string("_ZTV") + type.name();
    const auto found = Symbols().tables.find(name);
    if (found == Symbols().tables.end())
        throw std::runtime_error("no virtual table in the symbol table for " + Demangle(type.name()));
    // Offset to top and the type information come before the address point.
    const std::uintptr_t addressPoint = found->second.address + 2 * sizeof(void*);
    // An object of a derived class points at another table, and its overrides would pass for the
    // interface's own answers.
    if (*static_cast<const std::uintptr_t*>(objectOfThatType) != addressPoint)
        throw std::runtime_error("the object is not exactly of type " + Demangle(type.name()));
    // The symbol's size covers the two leading words too: a table of 40 bytes holds 40 / 8 - 2 = 3
    // functions.
    const std::size_t count = found->second.size / sizeof(void*) - 2;
    std::vector<VirtualEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        VirtualEntry entry;
        entry.index = i;
        entry.address = EntryOf(objectOfThatType, i);
        entry.function = FunctionAt(entry.address);
        entry.member = MemberName(entry.function);
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace wiring
