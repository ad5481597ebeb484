#pragma once
// The platform half of the colour bar: it loads the bar's colour-icon items.

#include <memory>

class CwWindow;

class CwColorBarUtil {
public:
    virtual ~CwColorBarUtil() = default;
    // The bar's icon items from the colour icons: 1 to 24 from 11500 to 11523, 27 from 11526, 28
    // from 11527 and 29 from 11528; 25 and 26 get none.
    virtual void LoadCIconHandleInit() = 0;
    static std::shared_ptr<CwColorBarUtil> SCreate(CwWindow* colorBar);
};

class CwColorBarUtilMac : public CwColorBarUtil {
public:
    explicit CwColorBarUtilMac(CwWindow* colorBar)
        : m_colorBar(colorBar)
    {
    }
    void LoadCIconHandleInit() override;

private:
    CwWindow* m_colorBar;
};
