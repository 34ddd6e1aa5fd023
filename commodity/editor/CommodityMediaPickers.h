#ifndef COMMODITYMEDIAPICKERS_H
#define COMMODITYMEDIAPICKERS_H

// Lets the kit's network picture labels open the editor's picture and video pickers.
class CommodityMediaPickers
{
public:
    static void install();
};

#endif // COMMODITYMEDIAPICKERS_H
