#ifndef BARRESOURCES_H
#define BARRESOURCES_H

// The pictures of the other front end's title row, shop card and floating bar, with the shared
// frame, workbench and widget pictures they stand on.
class BarResources
{
public:
    static void ensureLoaded();
};

#endif // BARRESOURCES_H
