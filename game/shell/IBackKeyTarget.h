#pragma once
// A panel of a higher library that the back key can send back (the shell
// cannot name its view type).

class IBackKeyTarget {
public:
    virtual void GoBack() = 0;

protected:
    ~IBackKeyTarget() = default;
};
