target_sources(tolva_core PRIVATE
  app/Settings.cpp
  app/StripTable.cpp
)
target_sources(tolva_ui PRIVATE
  app/StatusLine.cpp
  app/ToolStrip.cpp
  app/StripPictures.cpp
  app/frmOpening.cpp
  app/frmMain.cpp
  app/frmMainCommands.cpp
)
