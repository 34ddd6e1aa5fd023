#ifndef TRADELISTRESOURCES_H
#define TRADELISTRESOURCES_H

// The order list's pictures and style sheets live in resource files of the static core
// library; the first order list pulls them in.
namespace TradeListResources {
void ensureLoaded();
}

#endif // TRADELISTRESOURCES_H
