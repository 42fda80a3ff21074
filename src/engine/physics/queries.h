#pragma once

#include <box2d/box2d.h>

/// Visits every fixture that may reach into the area, and some that only come close.
template <class Visitor>
void ForFixturesNear(const b2World& world, const b2AABB& area, Visitor visit) {
    struct Query : b2QueryCallback {
        explicit Query(Visitor& visit) : visit(visit) {}
        bool ReportFixture(b2Fixture* fixture) override {
            visit(*fixture);
            return true;
        }
        Visitor& visit;
    } query(visit);
    world.QueryAABB(&query, area);
}
