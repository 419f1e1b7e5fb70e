#pragma once

#include <QMetaObject>
#include <QObject>
#include <utility>

#include "transfer/transfer_observer.h"

namespace vorn::ui {

// Hands every report of a sender running on its own thread to the window
// thread, where `target` handles it: no control is touched from the sender's
// thread. Reports still queued when `window` is destroyed are dropped.
class PostedTransferObserver : public TransferObserver {
 public:
  PostedTransferObserver(QObject& window, TransferObserver& target) : window_(window), target_(target) {}

  void onProgress(const TransferProgress& progress) override {
    post([this, progress] { target_.onProgress(progress); });
  }
  void onFailure(const TransferFailure& failure) override {
    post([this, failure] { target_.onFailure(failure); });
  }
  void onSuccess(const TransferSuccess& success) override {
    post([this, success] { target_.onSuccess(success); });
  }

 private:
  template <typename Report>
  void post(Report report) {
    QMetaObject::invokeMethod(&window_, std::move(report), Qt::QueuedConnection);
  }

  QObject& window_;
  TransferObserver& target_;
};

}  // namespace vorn::ui
