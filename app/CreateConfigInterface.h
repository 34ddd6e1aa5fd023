#ifndef CREATECONFIGINTERFACE_H
#define CREATECONFIGINTERFACE_H

// A handler prepares one configuration file in its constructor.
class CreateConfigInterface
{
public:
    virtual ~CreateConfigInterface() = default;
};

#endif // CREATECONFIGINTERFACE_H
