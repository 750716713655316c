#pragma once
// Objects are named by ids: positive, given in creation order, never reused;
// 0 names no object.

namespace velkaro {

using ObjectId = int;

}  // namespace velkaro
