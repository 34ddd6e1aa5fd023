#ifndef LOGINRESOURCES_H
#define LOGINRESOURCES_H

// The login window's pictures live in a resource file of the static core library; the linker
// keeps it only when someone asks for it, so every login widget does before loading one.
class LoginResources
{
public:
    static void ensureLoaded();
};

#endif // LOGINRESOURCES_H
