#ifndef LOGOUTWIDGETINTERFACE_H
#define LOGOUTWIDGETINTERFACE_H

// A native page of the page container that reports when it has been shown. Pages derive from
// QWidget first and are always deleted through it.
class LogOutWidgetInterFace
{
public:
    virtual void visitReport() = 0;

protected:
    ~LogOutWidgetInterFace() = default;
};

#endif // LOGOUTWIDGETINTERFACE_H
