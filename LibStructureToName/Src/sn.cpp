// The entry points of the naming engine: every failure becomes a "%Failure%" text.

#include "sn.h"

#include "sn_exception.h"
#include "sn_structname.h"

#include "qkTimer.h"

#include <cstdlib>

namespace {

std::string QuotedFailure(const std::string& message) { return "%Failure%: \"" + message + "\" in GetName()"; }

// A finished name holding "%nnnn%" failed in that part; any other "%" is itself a fault.
void ThrowForPlaceholder(const std::string& name)
{
    const size_t p = name.find('%');
    if (p == std::string::npos)
        return;
    const size_t q = name.find('%', p + 1);
    if (q != std::string::npos && q == p + 5)
        ThrowSNException(std::atoi(name.substr(p + 1, 4).c_str()));
    ThrowSNException(1074);
}

}  // namespace

bool StructureToName_Initialize(const unsigned long& queryTimeout, const unsigned long& namingTimeout)
{
    return StructName::Initialize(queryTimeout, namingTimeout);
}

void StructureToName_Dispose() { StructName::Dispose(); }

SNConfig* StructureToName_GetConfig() { return &StructName::Instance()->Config(); }

std::string StructureToName_GetName(const vrMolecule& mol)
{
    try {
        std::string name = StructName::Instance()->GetName(mol);
        ThrowForPlaceholder(name);
        return name;
    } catch (const qkTimer::Timeout&) {
        return QuotedFailure(StructName::Instance()->GetErrorString(1240));
    } catch (const SNException& e) {
        return QuotedFailure(e.m_text);
    } catch (const std::exception& e) {
        return std::string("%Failure% (std::exception): ") + e.what();
    } catch (...) {
        // Not a std::exception: it has no text to pass on.
        return "%Failure% (other): Unknown error in GetName()";
    }
}
