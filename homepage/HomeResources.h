#ifndef HOMERESOURCES_H
#define HOMERESOURCES_H

// The pictures and style sheets of the home page.
class HomeResources
{
public:
    static void ensureLoaded();
};

#endif // HOMERESOURCES_H
