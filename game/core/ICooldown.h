#pragma once
// ICooldown: a restartable timer that can be asked whether it has run out.

namespace lv {

class ICooldown {
 public:
  virtual ~ICooldown() = default;
  virtual bool _Finished() const = 0;
  virtual void Reset() = 0;
};

}  // namespace lv
