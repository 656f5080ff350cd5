target_sources(tolva_ui PRIVATE
  sysdialogs/SystemDialogs.cpp
  sysdialogs/QtSystemDialogs.cpp
  sysdialogs/QtPageDetails.cpp
  sysdialogs/QtFileDialogs.cpp
  sysdialogs/JapaneseFileColumns.cpp
  sysdialogs/QtColorDialog.cpp
)
target_sources(tolva_ui PRIVATE
  sysdialogs/modColorDlg.cpp
)
target_sources(tolva_ui PRIVATE
  sysdialogs/modCmSave.cpp
  sysdialogs/modCmOpen.cpp
)
target_sources(tolva_ui PRIVATE
  sysdialogs/DialogFolders.cpp
  sysdialogs/RecoveryPlace.cpp
)
