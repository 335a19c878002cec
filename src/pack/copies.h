#pragma once
// The copies of one list that a log holds, for every list the pack reader reads (the id lists
// and the recipe lists). Qt Core only.

#include <memory>

namespace tf::pack {

// The copies of one list that a log holds: the copy being read, and the last complete one,
// which stands until the copy being read is complete. A list with an end marker (the items'
// "A total of" lines) is complete only with it; one without is complete when a line of another
// shape follows it, or when the log is settled (no longer being written). Any list of the log
// keeps its copies in one of these.
template <class List>
class Copies {
 public:
  explicit Copies(bool endMarker = false) : endMarker_(endMarker) {}

  // A new copy starts: the one being read has ended.
  List& start() {
    end();
    building_ = std::make_shared<List>();
    closed_ = false;
    return *building_;
  }
  List* building() const { return building_.get(); }

  // A line of another shape followed the copy being read.
  void close() {
    if (!building_) return;
    if (endMarker_)
      end();
    else
      closed_ = true;
  }
  // A list without end marker goes on after a line of another shape (ore names, whose entries
  // are blocks of their own).
  void reopen() { closed_ = false; }
  // The copy's end marker was read.
  void complete() {
    if (!building_) return;
    complete_ = std::move(building_);
    unterminated_.reset();
  }
  // The end of what was read. True when a copy is still being written (and set aside).
  bool finish(bool settled) {
    if (!building_) return false;
    if (closed_ || settled) {
      end();
      return false;
    }
    building_.reset();
    return true;
  }

  // The last complete copy, else nullptr.
  const std::shared_ptr<List>& completeCopy() const { return complete_; }
  // A copy that ended without its end marker: used only when no complete copy is known.
  const std::shared_ptr<List>& unterminatedCopy() const { return unterminated_; }

 private:
  void end() {
    if (!building_) return;
    if (!endMarker_)
      complete();
    else if (!complete_)
      unterminated_ = std::move(building_);
    building_.reset();
  }

  bool endMarker_;
  bool closed_ = false;
  std::shared_ptr<List> building_, complete_, unterminated_;
};

}  // namespace tf::pack
