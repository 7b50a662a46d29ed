#pragma once
// A database error that the routine which met it lets reach its caller
// (key and code allocation, QueryMaxID). Everything else reports and returns.
#include <QString>

#include <stdexcept>

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};
