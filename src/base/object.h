// CObject: the common base of the class library's objects. Only its virtual
// destructor is used, so that a derived object is deleted whole.
#pragma once

class CObject {
public:
    virtual ~CObject() = default;
};
