#pragma once

// Gives every object a serial number from one process-wide counter (the first is 1001), on any
// thread; copies keep the number, so a copy can be traced back to the object it came from.
class CObjectID {
public:
    CObjectID();
    CObjectID(const CObjectID&) = default;
    CObjectID& operator=(const CObjectID&) = default;

    int GetID() const { return id; }

protected:
    int id;
};

// Takes count serial numbers that no object gets: a pass that no longer makes the objects that
// once took them keeps the numbers its rows show.
void SkipIds(int count);
