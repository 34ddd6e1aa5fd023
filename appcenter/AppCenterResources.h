#ifndef APPCENTERRESOURCES_H
#define APPCENTERRESOURCES_H

// The pictures of the app center page, its tiles and its tip.
class AppCenterResources
{
public:
    static void ensureLoaded();
};

#endif // APPCENTERRESOURCES_H
