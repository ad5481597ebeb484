/*
 * Brackets drawing into a picture: while the port records one, construction inserts the
 * line-layout-off comment and destruction the line-layout-on comment; without a port or picture
 * nothing happens.
 */
#include "FontStatusRestore.h"

#include "CwPortBase.h"

namespace {

constexpr short kLineLayoutOff = 155;
constexpr short kLineLayoutOn = 156;

}  // namespace

FontStatusRestore::FontStatusRestore(const Page*, CwPortBase* port)
    : m_port(port)
{
    if (m_port && m_port->IsPictureBeingDefined())
        m_port->InsertPictureComment(kLineLayoutOff, 0, nullptr);
}

FontStatusRestore::~FontStatusRestore()
{
    if (m_port && m_port->IsPictureBeingDefined())
        m_port->InsertPictureComment(kLineLayoutOn, 0, nullptr);
}
