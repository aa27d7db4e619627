// y = d + (a − d) / (1 + (x/c)^b)
FormulaPicture {
    objectName: "formula-4pl"
    image: "4pl.svg"
    pictureHeight: 48
}
