#pragma once
// IProgressSlider: a slider that shows a fraction 0..1.

namespace lv {

class IProgressSlider {
 public:
  virtual ~IProgressSlider() = default;
  virtual float Fill() const = 0;
  virtual void SetFill(float value) = 0;
};

}  // namespace lv
