target_sources(tolva_ui PRIVATE
  app/StripTable.cpp
  app/StatusLine.cpp
  app/ToolStrip.cpp
  app/StripAccessible.cpp
  app/KeyboardReach.cpp
  app/StripPictures.cpp
  app/ButtonPictures.cpp
  app/StripShortcuts.cpp
  app/frmOpening.cpp
  app/AfterFirstPaint.cpp
  app/frmMain.cpp
  app/DocumentCommands.cpp
  app/ExportCommand.cpp
  app/FailureMessages.cpp
  app/UnsavedWork.cpp
  app/QtTranslation.cpp
)
