#pragma once
#include <QObject>
#include <QUrl>

// Takes the place of the desktop's URL opener in tests.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls << url; }
};
