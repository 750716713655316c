#pragma once
// The stage's events. Handlers run synchronously inside the operation or tick
// step that raised them and may create, move and destroy objects, the event's
// own objects included.

#include "stage/object_id.h"

namespace velkaro {

// Border bits of 碰撞到边界.
constexpr int kBorderLeft = 1, kBorderTop = 2, kBorderRight = 4, kBorderBottom = 8;

class StageEvents {
 public:
  virtual ~StageEvents() = default;
  // 物体位置将改变: false refuses the move.
  virtual bool OnPositionChanging(ObjectId, int /*newLeft*/, int /*newTop*/) { return true; }
  // 物体位置已改变
  virtual void OnObjectPositionChanged(ObjectId, int /*left*/, int /*top*/) {}
  // 越出边界
  virtual void OnObjectCrossedBoundary(ObjectId) {}
  // 碰撞到边界
  virtual void OnBorderTouched(ObjectId, int /*leftBefore*/, int /*topBefore*/, int /*bits*/) {}
  // 碰撞到物体
  virtual void OnObjectCollided(ObjectId /*active*/, int /*leftBefore*/, int /*topBefore*/,
                                ObjectId /*other*/) {}
  // 自动前进停止
  virtual void OnAdvanceStopped(ObjectId) {}
  // 物体将销毁
  virtual void OnWillDestroy(ObjectId) {}
  // 动画播放完毕
  virtual void OnAnimationFinished(ObjectId) {}
  // 按下某键
  virtual void OnStageKeyDown(int /*keyCode*/, int /*modifiers*/) {}
};

}  // namespace velkaro
