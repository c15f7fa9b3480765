#pragma once
#include <memory>

class CImageList;

// The pictures of the planning views, drawn here once for all of them
// (16 x 16 each). The week list's: 0 closed folder, 1 open folder, 2 note,
// 3 and 4 spare, 5 a day, 6 .. 10 the event types 1 .. 5.
std::shared_ptr<CImageList> WeekListImages();
// The event types alone: image n belongs to type n + 1.
std::shared_ptr<CImageList> EventTypeImages();
