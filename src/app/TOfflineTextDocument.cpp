/*
 * Refuses every resource the document asks for by returning an empty QVariant, so images or style
 * sheets it names are never loaded.
 */
#include "app/TOfflineTextDocument.h"

QVariant TOfflineTextDocument::loadResource(int, const QUrl&) {
    return QVariant();
}
