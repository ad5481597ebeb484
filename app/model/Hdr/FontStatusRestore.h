#pragma once
// Keeps a port's text drawing apart in a recorded picture: while a picture is being recorded,
// line layout is switched off for the scope (picture comment 155) and on again after it (156).

class CwPortBase;
class Page;

class FontStatusRestore {
public:
    FontStatusRestore(const Page* page, CwPortBase* port);
    ~FontStatusRestore();
    FontStatusRestore(const FontStatusRestore&) = delete;
    FontStatusRestore& operator=(const FontStatusRestore&) = delete;

private:
    CwPortBase* m_port;
};
